#pragma once
// The client's diagnostic log on standard output: each call writes one
// record with the caller's place in the code; error records add the call
// stack.

#include "core/base/utils/log_value.h"

#include <QList>
#include <memory>
#include <source_location>

class Console;

enum class LoggerLevel { verbose = 0, debug = 1, info = 2, warning = 3, error = 4 };

class Logger {
public:
    Logger(QString tag, LoggerLevel level, std::unique_ptr<Console> console);
    ~Logger();

    void debug(const QList<LogValue>& args, std::source_location where = std::source_location::current());
    void error(const QList<LogValue>& args, std::source_location where = std::source_location::current());
    // A debug record of the three arguments name, "=", value.
    void dump(const QString& name, const LogValue& value,
              std::source_location where = std::source_location::current());
    void setLevel(LoggerLevel level) { _level = level; }
    LoggerLevel level() const { return _level; }
    const QString& tag() const { return _tag; }
    Console* console() const { return _console.get(); }

private:
    QString _tag;
    LoggerLevel _level;
    std::unique_ptr<Console> _console;
};

// The shared instance, created on first use.
Logger& logger();
