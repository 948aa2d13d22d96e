#pragma once
// Prints log records on standard output as coloured, aligned text, with
// flattened maps and lists drawn as indented trees.

#include "core/base/utils/logger.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <functional>
#include <mutex>

// The lines of one record being formatted.
class ConsoleBuffer {
public:
    // Splits the text at line breaks: the first piece goes on the current
    // line, each further piece starts a new line.
    void write(const QString& text);
    void newLine();
    // Pads the current line to display width `column` (CJK U+4E00..U+9FFF
    // count 2) plus one space, or cuts it to its first `column` code units.
    void moveTo(int column);
    // The lines joined by a line break followed by `separator`.
    QString output(const QString& separator) const;

    int column() const { return _column; }
    int currentLine() const { return int(_lines.size()) - 1; }
    const QStringList& lines() const { return _lines; }

private:
    QStringList _lines{QString()};
    int _column = 0;
};

// Writes one argument (key empty) or one member of a flattened map.
void internalWrite(ConsoleBuffer& buffer, const QString& key, const LogValue& value, int indent = 0);

class Console {
public:
    // Receives the whole text of one record.
    using Sink = std::function<void(const QByteArray&)>;
    using Clock = std::function<QDateTime()>;

    // Without a sink the text goes to standard output, flushed per record.
    explicit Console(Sink sink = {});

    void write(const LogRecord& record);
    // The text that write prints for `record` at the time `now`.
    static QString format(const LogRecord& record, const QDateTime& now);
    static QString _dateTimeFormat(const QDateTime& time);

    void setSink(Sink sink);
    // The source of the time stamp (default: the current local time).
    void setClock(Clock clock) { _clock = std::move(clock); }

private:
    Sink _sink;
    Clock _clock;
    std::mutex _mutex;
};
