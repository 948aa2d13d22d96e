// The logger's records and the console format, compared with
// texts built from the rules.

#include "core/base/json.h"
#include "core/base/utils/call_stack.h"
#include "core/base/utils/console.h"
#include "core/base/utils/logger.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <source_location>
#include <unistd.h>

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

const QString kEsc = QStringLiteral("\x1b");
const QDateTime kNow(QDate(2025, 3, 7), QTime(9, 5, 2, 47));

QString colour(LoggerLevel level) { return kEsc + "[38;2;" + loggerLevelColor(level) + "m"; }

// The whole printed text of a record whose buffer holds `lines`.
QString expectedText(LoggerLevel level, const QStringList& lines) {
    return "2025-03-07 09:05:02.047" + colour(level) + " " +
           lines.join("\n" + colour(level) + QString(24, ' ')) + kEsc + "[0m\n";
}

// `text` padded as moveTo(column) pads a line of plain ASCII.
QString padTo(const QString& text, int column) {
    return text.size() < column ? text + QString(column - text.size() + 1, ' ') : text.left(column);
}

QString idOf(const void* p) { return "#" + QString::number(quintptr(p)); }

struct Capture {
    QByteArray text;
    Logger logger;
    Capture()
        : logger(QStringLiteral("test"), LoggerLevel::debug,
                 std::make_unique<Console>([this](const QByteArray& t) { text += t; })) {
        logger.console()->setClock([] { return kNow; });
    }
    QString out() const { return QString::fromUtf8(text); }
    // The buffer lines of the one record printed, colours stripped.
    QStringList lines() const {
        QString t = out();
        t.remove(0, 23);  // the time stamp
        t.chop(5);        // ESC[0m and the line end
        QStringList ls = t.split('\n');
        for (auto& l : ls) {
            const qsizetype m = l.indexOf('m');
            l = l.mid(m + 1);
            l.remove(0, &l == &ls.first() ? 1 : 24);
        }
        return ls;
    }
};

std::shared_ptr<LogValue::Map> makeMap(std::initializer_list<std::pair<QString, LogValue>> entries) {
    return std::make_shared<LogValue::Map>(entries);
}

QString headerOf(LoggerLevel level, const std::source_location& where, const QString& cls, const QString& fn) {
    return loggerLevelLetter(level) + " " + QString::fromUtf8(where.file_name()) + "[行" +
           QString::number(where.line()) + "] " + cls + "." + fn;
}

}  // namespace

namespace probe {

class Agent {
public:
    std::source_location send(Logger& log) {
        auto where = std::source_location::current(); log.debug({"hello"});
        return where;
    }
};

}  // namespace probe

namespace {

std::source_location freeSender(Logger& log) {
    auto where = std::source_location::current(); log.debug({"free"});
    return where;
}

}  // namespace

TEST(LoggerFormat, HeaderLineNamesFileLineClassAndFunction) {
    Capture c;
    probe::Agent agent;
    const auto where = agent.send(c.logger);
    EXPECT_EQ(c.out(), expectedText(LoggerLevel::debug,
                                    {headerOf(LoggerLevel::debug, where, "Agent", "send"), "hello"}));
}

TEST(LoggerFormat, FunctionWithoutClassPrintsBraces) {
    Capture c;
    const auto where = freeSender(c.logger);
    EXPECT_EQ(c.lines().first(), headerOf(LoggerLevel::debug, where, "{}", "freeSender"));
    EXPECT_TRUE(c.lines().first().contains("] {}.freeSender"));
}

TEST(LoggerFormat, RequestRecordWithMap) {
    Capture c;
    auto param = makeMap({{"mobile", "13800000000"}, {"type", 1}});
    const auto where = std::source_location::current(); c.logger.debug(
        {"endPoint:", "https://service.invalid/quorvelmanager/f.php", "func:", "login", "param:", param});
    const QString first = "endPoint: https://service.invalid/quorvelmanager/f.php func: login param: object {";
    const QStringList lines = {
        headerOf(LoggerLevel::debug, where, "LoggerFormat_RequestRecordWithMap_Test", "TestBody"),
        padTo(first, 100) + "object " + idOf(param.get()),
        "    mobile = 13800000000",
        "    type = 1",
        "}",
    };
    EXPECT_EQ(c.out(), expectedText(LoggerLevel::debug, lines));
    // The label stands at column 101.
    EXPECT_EQ(c.lines()[1].indexOf("object #"), 101);
}

TEST(LoggerFormat, SelfContainingMapPrintsRef) {
    Capture c;
    auto map = makeMap({{"a", "1"}});
    map->emplace_back("self", LogValue(map));
    c.logger.debug({map});
    const QString label = "object " + idOf(map.get());
    const QStringList lines = c.lines();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[1], padTo("object {", 100) + label);
    EXPECT_EQ(lines[2], "    a = 1");
    EXPECT_EQ(lines[3], padTo("    self = object {", 100) + "**REF** " + label);
    EXPECT_EQ(lines[4], "    }");
    EXPECT_EQ(lines[5], "}");
    map->clear();  // break the cycle
}

TEST(LoggerFormat, EightLevelsNestPrintMaxNesting) {
    Capture c;
    std::vector<std::shared_ptr<LogValue::Map>> maps;
    for (int i = 0; i < 8; ++i) maps.push_back(makeMap({}));
    maps[7]->emplace_back("x", "y");
    for (int i = 0; i < 7; ++i) maps[i]->emplace_back("k", LogValue(maps[i + 1]));
    c.logger.debug({maps[0]});
    QStringList expected;
    for (int i = 0; i < 7; ++i)
        expected << padTo(QString(4 * i, ' ') + (i ? "k = " : "") + "object {", 100) + "object " +
                        idOf(maps[i].get());
    expected << QString(4 * 7, ' ') + "k = **MAX NESTING**";
    for (int i = 6; i >= 0; --i) expected << QString(4 * i, ' ') + "}";
    EXPECT_EQ(c.lines().mid(1), expected);
}

TEST(LoggerFormat, EmptyListPrintsHeaderAndClosingBracket) {
    Capture c;
    auto list = std::make_shared<LogValue::List>();
    c.logger.debug({list});
    EXPECT_EQ(c.lines().mid(1), (QStringList{padTo("array [", 100) + "array " + idOf(list.get()), "]"}));
}

TEST(LoggerFormat, DumpPrintsNameEqualsValue) {
    Capture c;
    const Json json = Json::parse(R"({"status":200,"data":{"login":{"data":[1,"a"]}},"ok":true,"none":null})");
    c.logger.dump("res", LogValue::fromJson(json));
    const QStringList lines = c.lines();
    ASSERT_EQ(lines.size(), 14);
    EXPECT_TRUE(lines[1].startsWith(padTo("res = object {", 100) + "object #")) << lines[1].toStdString();
    EXPECT_EQ(lines[2], "    status = 200");
    EXPECT_TRUE(lines[3].startsWith(padTo("    data = object {", 100) + "object #"));
    EXPECT_TRUE(lines[4].startsWith(padTo("        login = object {", 100) + "object #"));
    EXPECT_TRUE(lines[5].startsWith(padTo("            data = array [", 100) + "array #"));
    EXPECT_EQ(lines[6], "                0 = 1");
    EXPECT_EQ(lines[7], "                1 = a");
    EXPECT_EQ(lines[8], "            ]");
    EXPECT_EQ(lines[9], "        }");
    EXPECT_EQ(lines[10], "    }");
    EXPECT_EQ(lines[11], "    ok = true");
    EXPECT_EQ(lines[12], "    none = null");
    EXPECT_EQ(lines[13], "}");
}

TEST(LoggerFormat, FlatternMetaAndRefWithinOneArgument) {
    auto inner = makeMap({{"x", "1"}});
    auto outer = makeMap({{"a", LogValue(inner)}, {"b", LogValue(inner)}});
    const LogValue flat = Logger::_flattern(outer);
    ASSERT_TRUE(flat.isMap());
    const auto& m = *flat.map();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].first, ".meta");
    const auto& meta = *m[0].second.map();
    EXPECT_EQ(meta[0].second.text(), "object");
    EXPECT_EQ(meta[1].second.text(), "object");
    EXPECT_EQ(meta[2].first, ".id");
    EXPECT_EQ(meta[2].second.text(), idOf(outer.get()));
    // The second occurrence of `inner` is a ".ref" map without other members.
    const auto& b = *m[2].second.map();
    ASSERT_EQ(b.size(), 1u);
    const auto& bmeta = *b[0].second.map();
    EXPECT_EQ(bmeta[2].first, ".ref");
    EXPECT_EQ(bmeta[2].second.text(), "object " + idOf(inner.get()));
    // The registry starts empty for each argument: in two arguments both are
    // first occurrences.
    Capture c;
    c.logger.debug({inner, inner});
    EXPECT_EQ(c.out().count("**REF**"), 0);
}

// ---- call stack ----

namespace {

volatile int gSink = 0;
int gErrorLine = 0;
int gChainLine = 0;

__attribute__((noinline)) void chain(Logger& log, int depth) {
    if (depth <= 1) {
        gErrorLine = __LINE__ + 1;
        log.error({"boom"});
    } else {
        gChainLine = __LINE__ + 1;
        chain(log, depth - 1);
    }
    gSink = gSink + 1;  // no tail call
}

}  // namespace

TEST(LoggerFormat, ErrorRecordListsTenFramesThenEllipsis) {
    Capture c;
    chain(c.logger, 25);
    const QStringList lines = c.lines();
    ASSERT_EQ(lines.size(), 1 + 1 + 1 + 11 + 1) << c.out().toStdString();
    EXPECT_TRUE(lines[0].startsWith("E ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith("logger_test.cpp[行" + QString::number(gErrorLine) + "] {}.chain"))
        << lines[0].toStdString();
    EXPECT_EQ(lines[1], "boom");
    EXPECT_EQ(lines[2], "Call stack:");
    for (int i = 1; i <= 10; ++i) {
        const QString& l = lines[2 + i];
        EXPECT_EQ(l.left(61), padTo("   #" + QString::number(i) + " {}.chain", 60)) << l.toStdString();
        EXPECT_TRUE(l.mid(61).startsWith("@ ")) << l.toStdString();
        EXPECT_TRUE(l.endsWith("logger_test.cpp[行" + QString::number(i == 1 ? gErrorLine : gChainLine) + "]"))
            << l.toStdString();
    }
    EXPECT_EQ(lines[13], padTo("   #11 ......", 60) + "@ ...[行0]");
    EXPECT_EQ(lines[13].indexOf("@"), 61);
    EXPECT_EQ(lines[14], "");
}

TEST(LoggerFormat, ErrorRecordTraceKeepsEveryFrameOthersOnlyTheFirst) {
    Capture c;
    const LogRecord error = c.logger._log(LoggerLevel::error, {"x"}, std::source_location::current());
    ASSERT_GE(error.trace.size(), 1);
    EXPECT_EQ(error.trace.first().className, "LoggerFormat_ErrorRecordTraceKeepsEveryFrameOthersOnlyTheFirst_Test");
    EXPECT_EQ(error.trace.first().function, "TestBody");
    EXPECT_LE(error.trace.size(), 11);
    for (const auto& f : error.trace) EXPECT_FALSE(logstack::isLoggerSource(f.file)) << f.file.toStdString();
    const LogRecord debug = c.logger._log(LoggerLevel::debug, {"x"}, std::source_location::current());
    EXPECT_EQ(debug.trace.size(), 1);
    EXPECT_EQ(debug.tag, "test");
    EXPECT_EQ(debug.level, LoggerLevel::debug);
}

TEST(LoggerFormat, EllipsisFrameAloneWhenNoFrameWasRead) {
    LogRecord record;
    record.level = LoggerLevel::error;
    record.args = {LogValue("x")};
    record.trace = {LogFrame::ellipsis()};
    const QString text = Console::format(record, kNow);
    EXPECT_EQ(text, expectedText(LoggerLevel::error,
                                 {"E ...[行0] ......", "x", "Call stack:", padTo("   #1 ......", 60) + "@ ...[行0]", ""}));
}

namespace probe {

class CoAgent {
public:
    QCoro::Task<std::source_location> run(Logger& log) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        auto where = std::source_location::current(); log.debug({"co"});
        log.error({"co-error"});
        co_return where;
    }
};

}  // namespace probe

TEST(LoggerFormat, CoroutineCallerIsNamed) {
    Capture c;
    probe::CoAgent agent;
    const auto where = QCoro::waitFor(agent.run(c.logger));
    const QStringList records = c.out().split("\x1b[0m\n", Qt::SkipEmptyParts);
    ASSERT_EQ(records.size(), 2);
    EXPECT_TRUE(records[0].contains("D " + QString::fromUtf8(where.file_name()) + "[行" +
                                    QString::number(where.line()) + "] CoAgent.run"))
        << records[0].toStdString();
    EXPECT_TRUE(records[1].contains("[行" + QString::number(where.line() + 1) + "] CoAgent.run"))
        << records[1].toStdString();
    EXPECT_TRUE(records[1].contains("   #1 CoAgent.run")) << records[1].toStdString();
}

// ---- console buffer and time stamp ----

TEST(ConsoleBufferTest, CjkLineOfWidthSixtyIsLeftWhole) {
    ConsoleBuffer b;
    const QString cjk = QString(30, QChar(0x6C49));  // 汉 ×30
    b.write(cjk);
    b.moveTo(60);
    EXPECT_EQ(b.lines().last(), cjk);
    EXPECT_EQ(b.column(), 60);
    b.write("x");
    EXPECT_EQ(b.lines().last(), cjk + "x");
}

TEST(ConsoleBufferTest, MoveToPadsOneMoreThanTheDifferenceOrCuts) {
    ConsoleBuffer b;
    b.write("abc");
    b.moveTo(10);
    EXPECT_EQ(b.lines().last(), "abc" + QString(8, ' '));
    EXPECT_EQ(b.column(), 10);
    ConsoleBuffer cjk;
    cjk.write(QString(10, QChar(0x4E00)) + "abc");  // width 23, 13 code units
    cjk.moveTo(12);
    EXPECT_EQ(cjk.lines().last(), QString(10, QChar(0x4E00)) + "ab");
    cjk.moveTo(23);
    EXPECT_EQ(cjk.lines().last(), QString(10, QChar(0x4E00)) + "ab" + QString(2, ' '));
}

TEST(ConsoleBufferTest, WriteSplitsAtLineBreaksAndOutputJoins) {
    ConsoleBuffer b;
    b.write("a\nbc\nd");
    EXPECT_EQ(b.lines(), (QStringList{"a", "bc", "d"}));
    EXPECT_EQ(b.column(), 1);
    b.newLine();
    EXPECT_EQ(b.column(), 0);
    EXPECT_EQ(b.currentLine(), 3);
    EXPECT_EQ(b.output("|"), "a\n|bc\n|d\n|");
}

TEST(ConsoleTest, TimeStampFormat) {
    EXPECT_EQ(Console::_dateTimeFormat(kNow), "2025-03-07 09:05:02.047");
    EXPECT_EQ(Console::_dateTimeFormat(QDateTime(QDate(987, 12, 31), QTime(23, 59, 59, 999))),
              "987-12-31 23:59:59.999");
}

TEST(ConsoleTest, LevelLettersAndColours) {
    EXPECT_EQ(loggerLevelLetter(LoggerLevel::verbose), "V");
    EXPECT_EQ(loggerLevelLetter(LoggerLevel::warning), "W");
    EXPECT_EQ(loggerLevelColor(LoggerLevel::verbose), "48;192;224");
    EXPECT_EQ(loggerLevelColor(LoggerLevel::debug), "255;255;255");
    EXPECT_EQ(loggerLevelColor(LoggerLevel::info), "160;255;112");
    EXPECT_EQ(loggerLevelColor(LoggerLevel::warning), "255;255;112");
    EXPECT_EQ(loggerLevelColor(LoggerLevel::error), "255;112;112");
}

// Everything written to standard output and standard error while it lives,
// by pointing both descriptors at temporary files.
class OutputCapture {
public:
    OutputCapture() {
        for (int i = 0; i < 2; ++i) {
            _files[i] = std::tmpfile();
            std::fflush(i == 0 ? stdout : stderr);
            _saved[i] = ::dup(kFds[i]);
            ::dup2(::fileno(_files[i]), kFds[i]);
        }
    }
    ~OutputCapture() { finish(); }
    // Restores both descriptors; what was written to either, in that order.
    QByteArray finish() {
        for (int i = 0; i < 2; ++i) {
            if (_saved[i] < 0) continue;
            std::fflush(i == 0 ? stdout : stderr);
            ::dup2(_saved[i], kFds[i]);
            ::close(_saved[i]);
            _saved[i] = -1;
            std::rewind(_files[i]);
            char chunk[4096];
            for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, _files[i])) > 0;) _text.append(chunk, qsizetype(n));
            std::fclose(_files[i]);
        }
        return _text;
    }

private:
    static constexpr int kFds[2] = {STDOUT_FILENO, STDERR_FILENO};
    std::FILE* _files[2] = {nullptr, nullptr};
    int _saved[2] = {-1, -1};
    QByteArray _text;
};

TEST(ConsoleTest, NoConsoleWritesNothing) {
    {
        // The capture sees what a logger with the standard console prints.
        OutputCapture capture;
        Logger log(QStringLiteral("stdout"), LoggerLevel::debug, std::make_unique<Console>());
        log.debug({"seen"});
        EXPECT_TRUE(capture.finish().contains("seen"));
    }
    OutputCapture capture;
    Logger log(QStringLiteral("none"), LoggerLevel::debug, nullptr);
    log.debug({"x"});
    log.error({"y"});
    EXPECT_EQ(capture.finish(), QByteArray());
}

TEST(ConsoleTest, SharedLoggerWritesAtDebugLevel) {
    EXPECT_EQ(&logger(), &logger());
    EXPECT_EQ(logger().level(), LoggerLevel::debug);
    ASSERT_NE(logger().console(), nullptr);
    QByteArray text;
    logger().console()->setSink([&](const QByteArray& t) { text += t; });
    logger().debug({"shared"});
    logger().console()->setSink({});
    EXPECT_TRUE(text.contains("shared"));
}

TEST(FunctionNames, SplitIntoClassAndFunction) {
    auto check = [](const char* name, const char* cls, const char* fn) {
        const auto s = logstack::splitFunctionName(QString::fromUtf8(name));
        EXPECT_EQ(s.className, cls) << name;
        EXPECT_EQ(s.function, fn) << name;
    };
    check("ns::Agent::asyncCall(QString, Json)", "Agent", "asyncCall");
    check("QCoro::Task<Json> ns::Agent::asyncCall(QString, Json)", "Agent", "asyncCall");
    check("void ns::Agent::asyncCall(ns::Agent::asyncCall(int)::_ZN2ns5Agent9asyncCallEi.Frame*)", "Agent",
          "asyncCall");
    check("ns::Agent::asyncCall(int) [clone .actor]", "Agent", "asyncCall");
    check("ns::Agent::call(QString)::{lambda()#1}::operator()() const", "Agent", "call");
    check("ns::Agent::call(QString)::<lambda()>", "Agent", "call");
    check("void tf<int>(int)", "{}", "tf");
    check("void tf(T) [with T = int]", "{}", "tf");
    check("ns::freeFunction()", "{}", "freeFunction");
    check("(anonymous namespace)::helper(int)", "{}", "helper");
    check("main", "{}", "main");
    check("asyncCall", "{}", "asyncCall");
    check("std::vector<int, std::allocator<int> >::push_back(int const&)", "vector", "push_back");
    check("ns::Outer::Inner::run() const", "Inner", "run");
    check("bool ns::Value::operator==(ns::Value const&) const", "Value", "operator==");
    check("ns::Value::operator bool() const", "Value", "operator bool");
    check("virtual void Logger_Header_Test::TestBody()", "Logger_Header_Test", "TestBody");
}
