/*
 * Renders a log record as coloured text and hands it to the sink, or to stdout when none is set.
 * Console::write() takes the lock and the time, then format() fills a ConsoleBuffer, with
 * internalWrite() laying out each argument as an indented tree. The buffer changes only its last
 * line; output() joins the lines at the end, with the colour and indent before each continuation
 * line.
 */
#include "core/base/utils/console.h"

#include <cstdio>

namespace {

const QString kEsc = QStringLiteral("\x1b");

// Linear search where the first match wins; the pointer is valid only as long as the map.
const LogValue* member(const LogValue::Map& map, const QString& key) {
    for (const auto& [k, v] : map)
        if (k == key) return &v;
    return nullptr;
}

// A missing key and a value that is no text both give an empty string; `present` tells them apart.
QString metaText(const LogValue::Map& meta, const QString& key, bool* present = nullptr) {
    const LogValue* v = member(meta, key);
    if (present) *present = v != nullptr;
    return v && v->isText() ? v->text() : QString();
}

QString textForm(const LogValue& value) {
    if (value.isText()) return value.text();
    if (value.isList()) return QStringLiteral("array");
    return QStringLiteral("object");
}

}  // namespace

// ---- ConsoleBuffer ----

void ConsoleBuffer::write(const QString& text) {
    const QStringList pieces = text.split(QLatin1Char('\n'));
    // "a\nb" adds "a" to the open line and starts a new one with "b". The list must already hold a
    // line.
    _lines.last() += pieces.first();
    for (qsizetype i = 1; i < pieces.size(); ++i) _lines.append(pieces[i]);
    _column = int(_lines.last().size());
}

void ConsoleBuffer::newLine() {
    _lines.append(QString());
    _column = 0;
}

void ConsoleBuffer::moveTo(int column) {
    QString& line = _lines.last();
    int width = 0;
    // Characters in this CJK range take two terminal columns, so they count double.
    for (QChar ch : std::as_const(line)) width += (ch.unicode() >= 0x4E00 && ch.unicode() <= 0x9FFF) ? 2 : 1;
    if (width < column)
        line += QString(column - width + 1, QLatin1Char(' '));
    else if (line.size() > column)
        line.truncate(column);
    _column = column;
}

QString ConsoleBuffer::output(const QString& separator) const {
    // The separator follows each line break, so the first line goes without it.
    return _lines.join(QLatin1Char('\n') + separator);
}

// ---- internalWrite ----

void internalWrite(ConsoleBuffer& buffer, const QString& key, const LogValue& value, int indent) {
    const QString prefix = key.isEmpty() ? QString() : key + QStringLiteral(" = ");
    const QString indentText(indent * 4, QLatin1Char(' '));
    // Leaves end here, as does a map value without a map behind it, shown as "object".
    if (!value.isMap() || !value.map()) {
        buffer.write(indentText + prefix + textForm(value));
        return;
    }
    const auto& map = *value.map();
    const LogValue* metaValue = member(map, QStringLiteral(".meta"));
    // Static, so `meta` can refer to it without a copy when a map carries no usable ".meta".
    static const LogValue::Map kNoMeta;
    const auto& meta = metaValue && metaValue->isMap() && metaValue->map() ? *metaValue->map() : kNoMeta;
    const QString name = metaText(meta, QStringLiteral(".name"));
    const bool isArray = metaText(meta, QStringLiteral(".type")) == QLatin1String("array");
    bool hasRef = false;
    const QString ref = metaText(meta, QStringLiteral(".ref"), &hasRef);

    buffer.write(indentText + prefix + name + (isArray ? QStringLiteral(" [") : QStringLiteral(" {")));
    const QString label = hasRef ? QStringLiteral("**REF** ") + ref
                                 : name + QLatin1Char(' ') + metaText(meta, QStringLiteral(".id"));
    // moveTo(100) would cut a line that is already longer, so a long one just gets a space before
    // its label.
    if (buffer.column() >= 100)
        buffer.write(QStringLiteral(" "));
    else
        buffer.moveTo(100);
    buffer.write(label);
    buffer.newLine();
    // Members go one level deeper, four spaces each. No line break follows the closing bracket;
    // the caller adds it.
    for (const auto& [k, v] : map) {
        if (k == QLatin1String(".meta")) continue;
        internalWrite(buffer, k, v, indent + 1);
        buffer.newLine();
    }
    buffer.write(indentText + (isArray ? QStringLiteral("]") : QStringLiteral("}")));
}

// ---- Console ----

Console::Console(Sink sink) : _sink(std::move(sink)) {}

void Console::setSink(Sink sink) {
    std::lock_guard lock(_mutex);
    _sink = std::move(sink);
}

QString Console::_dateTimeFormat(const QDateTime& time) {
    const QDate d = time.date();
    const QTime t = time.time();
    // The padding keeps the width fixed: with a four-digit year, 10 characters of date, a space
    // and 12 of time make 23.
    auto two = [](int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    return QString::number(d.year()) + QLatin1Char('-') + two(d.month()) + QLatin1Char('-') + two(d.day()) +
           QLatin1Char(' ') + two(t.hour()) + QLatin1Char(':') + two(t.minute()) + QLatin1Char(':') +
           two(t.second()) + QLatin1Char('.') + QString::number(t.msec()).rightJustified(3, QLatin1Char('0'));
}

QString Console::format(const LogRecord& record, const QDateTime& now) {
    ConsoleBuffer buffer;
    // A record without a trace still gets a heading, from the placeholder frame.
    const LogFrame first = record.trace.isEmpty() ? LogFrame::ellipsis() : record.trace.first();
    buffer.write(loggerLevelLetter(record.level) + QLatin1Char(' ') + first.file + QStringLiteral("[行") +
                 QString::number(first.line) + QStringLiteral("] ") + first.className + QLatin1Char('.') +
                 first.function);
    buffer.newLine();
    for (const auto& arg : record.args) {
        // Column 0 means the argument opens the line, so the first one gets no space.
        if (buffer.column() > 0) buffer.write(QStringLiteral(" "));
        internalWrite(buffer, QString(), arg, 0);
    }
    if (record.level == LoggerLevel::error) {
        buffer.newLine();
        buffer.write(QStringLiteral("Call stack:"));
        buffer.newLine();
        int number = 1;
        for (const auto& frame : record.trace) {
            buffer.write(QStringLiteral("   #") + QString::number(number++) + QLatin1Char(' ') + frame.className +
                         QLatin1Char('.') + frame.function);
            // A longer class and function text is cut at 60 characters.
            buffer.moveTo(60);
            buffer.write(QStringLiteral("@ ") + frame.file + QStringLiteral("[行") + QString::number(frame.line) +
                         QLatin1Char(']'));
            buffer.newLine();
        }
    }
    const QString colour = kEsc + QStringLiteral("[38;2;") + loggerLevelColor(record.level) + QLatin1Char('m');
    // The time comes before the colour code and stays uncoloured. Its 23 characters and one space
    // match the 24 spaces that indent later lines under the first; each line sets the colour
    // again, and the last code resets it.
    return _dateTimeFormat(now) + colour + QLatin1Char(' ') + buffer.output(colour + QString(24, QLatin1Char(' '))) +
           kEsc + QStringLiteral("[0m\n");
}

void Console::write(const LogRecord& record) {
    // Held until the output is done, so records from two threads don't mix and setSink() can't
    // swap the sink midway.
    std::lock_guard lock(_mutex);
    const QDateTime now = _clock ? _clock() : QDateTime::currentDateTime();
    const QByteArray text = format(record, now).toUtf8();
    if (_sink) {
        _sink(text);
    } else {
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        // Flushed at once, so the record isn't left in the buffer if the process dies.
        std::fflush(stdout);
    }
}
