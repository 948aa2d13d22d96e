#pragma once
// The client's diagnostic log on standard output: each call writes one
// record with the caller's place in the code; error records add the call
// stack.

#include "core/base/utils/log_value.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <memory>
#include "core/base/utils/source_location.h"

class Console;

enum class LoggerLevel { verbose = 0, debug = 1, info = 2, warning = 3, error = 4 };

// The level's letter ("V", "D", "I", "W", "E") and its 24-bit colour as
// "red;green;blue".
QString loggerLevelLetter(LoggerLevel level);
QString loggerLevelColor(LoggerLevel level);

// One frame of a record's trace.
struct LogFrame {
    QString file;
    int line = 0;
    QString className;
    QString function;

    // The frame that stands for frames left out:
    // {"file": "...", "line": 0, "class": "", "function": "....."}.
    static LogFrame ellipsis();
    bool operator==(const LogFrame& other) const = default;
};

// A log record as built by Logger::_log.
struct LogRecord {
    QString tag;
    LoggerLevel level = LoggerLevel::debug;
    QList<LogValue> args;    // each flattened
    QList<LogFrame> trace;   // error level: every frame collected; else only the first
};

class Logger {
public:
    Logger(QString tag, LoggerLevel level, std::unique_ptr<Console> console);
    ~Logger();

    void debug(const QList<LogValue>& args, SourceLocation where = SourceLocation::current());
    void error(const QList<LogValue>& args, SourceLocation where = SourceLocation::current());
    // A debug record of the three arguments name, "=", value.
    void dump(const QString& name, const LogValue& value,
              SourceLocation where = SourceLocation::current());
    void setLevel(LoggerLevel level) { _level = level; }
    LoggerLevel level() const { return _level; }
    const QString& tag() const { return _tag; }
    Console* console() const { return _console.get(); }
    void setConsole(std::unique_ptr<Console> console);

    // Builds the record of one call. Non-error records take their one frame
    // from `where`; error records read the call stack (at most 10 frames and
    // the ellipsis frame, or the ellipsis frame alone).
    LogRecord _log(LoggerLevel level, const QList<LogValue>& args, SourceLocation where) const;
    // Flattens one argument: maps and lists become maps led by ".meta".
    static LogValue _flattern(const LogValue& value);

private:
    void write(LoggerLevel level, const QList<LogValue>& args, SourceLocation where);

    QString _tag;
    LoggerLevel _level;
    std::unique_ptr<Console> _console;
    // The print merge runs on a thread of its own and logs its failures:
    // records from two threads go out one after the other, never mixed.
    QMutex _writing;
};

// The shared instance, created on first use.
Logger& logger();
