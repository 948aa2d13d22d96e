/*
 * Turns the arguments of a log call into a record and hands it to the console. Each argument is
 * flattened first, so that shared or self-containing maps and lists end up as a finite tree. Then
 * the trace is added, from the call stack for errors and from the caller's location otherwise. The
 * record is built before the mutex is taken, so the lock covers only the printing.
 */
#include "core/base/utils/logger.h"

#include "core/base/utils/call_stack.h"
#include "core/base/utils/console.h"

#include <QHash>

namespace {

constexpr int kMaxFrames = 10;
constexpr int kMaxDepth = 6;

const QString kMeta = QStringLiteral(".meta");

LogValue flatten(const LogValue& value, QHash<quintptr, QString>& seen, int depth) {
    if (value.isText()) return value;
    const bool isMap = value.isMap();
    const quintptr id = isMap ? quintptr(value.map().get()) : quintptr(value.list().get());
    // A null pointer has no members to visit and must be caught before the dereferences below.
    if (id == 0) return LogValue(QStringLiteral("null"));
    // The argument itself has depth 0, so containers at depths 0 to 6 are opened and one at depth
    // 7 becomes this text, while a plain text at depth 7 is still kept.
    if (depth > kMaxDepth) return LogValue(QStringLiteral("**MAX NESTING**"));

    const QString type = isMap ? QStringLiteral("object") : QStringLiteral("array");
    auto meta = std::make_shared<LogValue::Map>();
    meta->emplace_back(QStringLiteral(".type"), LogValue(type));
    meta->emplace_back(QStringLiteral(".name"), LogValue(type));
    auto out = std::make_shared<LogValue::Map>();

    const auto known = seen.constFind(id);
    if (known != seen.constEnd()) {
        meta->emplace_back(QStringLiteral(".ref"), LogValue(*known));
        out->emplace_back(kMeta, LogValue(std::move(meta)));
        return LogValue(std::move(out));
    }
    const QString idText = QLatin1Char('#') + QString::number(id);
    // Registered before the members are visited; otherwise a map that contains itself would be
    // opened again at each level down to the depth limit.
    seen.insert(id, type + QLatin1Char(' ') + idText);
    meta->emplace_back(QStringLiteral(".id"), LogValue(idText));
    out->emplace_back(kMeta, LogValue(std::move(meta)));

    if (isMap) {
        const auto& map = *value.map();
        out->reserve(map.size() + 1);
        for (const auto& [key, member] : map) out->emplace_back(key, flatten(member, seen, depth + 1));
    } else {
        const auto& list = *value.list();
        out->reserve(list.size() + 1);
        for (size_t i = 0; i < list.size(); ++i)
            out->emplace_back(QString::number(i), flatten(list[i], seen, depth + 1));
    }
    return LogValue(std::move(out));
}

}  // namespace

QString loggerLevelLetter(LoggerLevel level) {
    switch (level) {
    case LoggerLevel::verbose: return QStringLiteral("V");
    case LoggerLevel::debug: return QStringLiteral("D");
    case LoggerLevel::info: return QStringLiteral("I");
    case LoggerLevel::warning: return QStringLiteral("W");
    case LoggerLevel::error: return QStringLiteral("E");
    }
    // A number cast to the enum that matches no case gets the debug letter.
    return QStringLiteral("D");
}

QString loggerLevelColor(LoggerLevel level) {
    switch (level) {
    case LoggerLevel::verbose: return QStringLiteral("48;192;224");
    case LoggerLevel::debug: return QStringLiteral("255;255;255");
    case LoggerLevel::info: return QStringLiteral("160;255;112");
    case LoggerLevel::warning: return QStringLiteral("255;255;112");
    case LoggerLevel::error: return QStringLiteral("255;112;112");
    }
    return QStringLiteral("255;255;255");
}

LogFrame LogFrame::ellipsis() {
    return LogFrame{QStringLiteral("..."), 0, QString(), QStringLiteral(".....")};
}

Logger::Logger(QString tag, LoggerLevel level, std::unique_ptr<Console> console)
    : _tag(std::move(tag)), _level(level), _console(std::move(console)) {}

// Defined here, where Console is a complete type, because the header only declares it and
// unique_ptr needs the full type to delete it.
Logger::~Logger() = default;

void Logger::setConsole(std::unique_ptr<Console> console) { _console = std::move(console); }

void Logger::debug(const QList<LogValue>& args, SourceLocation where) {
    write(LoggerLevel::debug, args, where);
}

void Logger::error(const QList<LogValue>& args, SourceLocation where) {
    write(LoggerLevel::error, args, where);
}

void Logger::dump(const QString& name, const LogValue& value, SourceLocation where) {
    write(LoggerLevel::debug, {LogValue(name), LogValue("="), value}, where);
}

void Logger::write(LoggerLevel level, const QList<LogValue>& args, SourceLocation where) {
    // The level filters nothing: every record is written.
    if (!_console) return;
    const LogRecord record = _log(level, args, where);
    const QMutexLocker lock(&_writing);
    _console->write(record);
}

LogRecord Logger::_log(LoggerLevel level, const QList<LogValue>& args, SourceLocation where) const {
    LogRecord record;
    record.tag = _tag;
    record.level = level;
    record.args.reserve(args.size());
    for (const auto& arg : args) record.args.append(_flattern(arg));

    if (level == LoggerLevel::error) {
        record.trace = logstack::current(kMaxFrames);
        // A full trace of 10 frames may have been cut short and an empty one shows nothing; both
        // get the marker frame, so an error record's trace is never empty.
        if (record.trace.size() >= kMaxFrames || record.trace.isEmpty()) record.trace.append(LogFrame::ellipsis());
    } else if (where.line() == 0 || where.file_name() == nullptr || *where.file_name() == '\0') {
        record.trace.append(LogFrame::ellipsis());
    } else {
        const auto name = logstack::splitFunctionName(QString::fromUtf8(where.function_name()));
        record.trace.append(LogFrame{QString::fromUtf8(where.file_name()), int(where.line()), name.className,
                                     name.function});
    }
    return record;
}

LogValue Logger::_flattern(const LogValue& value) {
    QHash<quintptr, QString> seen;  // one registry per argument
    return flatten(value, seen, 0);
}

Logger& logger() {
    static Logger instance(QStringLiteral("QuorvelManager"), LoggerLevel::debug, std::make_unique<Console>());
    return instance;
}
