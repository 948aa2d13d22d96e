// The rows of the member dialogs, the staff page, the store page, the class
// board and the arrange-course page, and the test that the rows of both
// tables cover every action of every screen that calls the service.

#include "late_replies_cases.h"

#include <QDirIterator>
#include <QRegularExpression>

namespace late_replies {

// The home window's rows run with the home and the staff page's tests.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(HomeLateRepliesTest);

TEST_P(LateRepliesTest, ALateReplyOpensAndClosesNothingAndThePageShowsWhatWasSaved) {
    const Case& c = GetParam();
    c.start(*this);
    if (HasFatalFailure()) return;
    c.moveOn(*this, c.way);
    if (HasFatalFailure()) return;
    // The reply is still held in the double (the client may have dropped
    // its call already).
    ASSERT_LT(heldSince.elapsed(), kHeldMs - 300) << "the reply came before the user moved on";
    // Several calls may share one request, of which the double records the
    // first: a call still out counts as sent.
    ASSERT_TRUE(sent(c.func) >= 1 || agent().isInFlight(QString::fromUtf8(c.func))) << "the action was sent";
    const QStringList left = shownNow();
    for (const char* func : {"memberList", "memberGet", "memberOrderList", "memberEnrollWordList", "staffList",
                             "storeDetails", "memberSignList", "memberEnrollList", "memberScheduleList", "followUpGet", "memberEnrollTrainList"})
        before[func] = sent(func);

    // A success's toast runs out, and whatever it would bring back has come.
    ToastsSeen toasts;
    toasts.untilAnswered(c.func, heldSince, [this] { return OverlayLayer::of(root.get()); });
    waitIdle();
    EXPECT_EQ(shownNow(), left) << "what shows once the reply came";
    EXPECT_EQ(toasts.texts, lateToasts(c)) << "the toasts the reply showed";
    c.after(*this, c.way);
}

INSTANTIATE_TEST_SUITE_P(EachActionEachWay, LateRepliesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.func) + "_" + nameOf(info.param.way) + info.param.screen;
                         });


// Every service function that a screen calls, read from the sources of
// every folder of app/ that makes a service call: each is an action whose
// late answer the rows above hold back, a load that only fills the view
// that asked for it (such a view goes with its controller or opening, and
// the answer with it), or outside the class for the reason given. A new
// function or a new folder that calls the service fails here until placed.
const std::set<std::string> kLoads = {
    "memberList", "memberGet", "memberOrderList", "memberEnrollList", "memberEnrollWordList",
    "memberEnrollTrainList", "memberEnrollTrainFilter", "memberEnrollFilter", "memberScheduleGet",
    "memberScheduleFilter", "memberScheduleFilterLesson", "memberWordPlanFilter", "memberWordPlanGet",
    "followUpGet", "staffList", "storeDetails", "memberScheduleList", "memberScheduleListFilter", "memberSignList",
    "memberSignDetail", "memberSignRefresh", "memberSignPrintList", "PrintList", "PrintNotice", "menusList",
    "partnerList", "memberSearch", "printTextbook", "astClassList", "checkNewVersion",
};
const std::map<std::string, const char*> kOutside = {
    {"logout", "the logout is itself a way of leaving: its answer ends the window"},
    {"partnerSwitch", "the store switch is itself a way of moving on; the store session follows a newer pick"},
    {"login", "the login route: closing the window, the only way on while it is out, takes its context"},
    {"loginPassWord", "the login route: closing the window, the only way on while it is out, takes its context"},
    {"codeGet", "the login route: closing the window, the only way on while it is out, takes its context"},
    {"loginPassWordRetrieve", "the login route: closing the window, the only way on while it is out, takes its context"},
};
// The folders of app/ whose sources make a service call: the screens whose
// functions are placed above, and the service client itself.
const std::map<std::string, const char*> kFolders = {
    {"pages/members", nullptr},       {"pages/employees", nullptr}, {"pages/store", nullptr},
    {"pages/course_detail", nullptr}, {"pages/arrange_course", nullptr}, {"pages/home", nullptr},
    {"pages/home_search", nullptr},   {"pages/print", nullptr},     {"pages/double_teacher_class", nullptr},
    {"pages/login", nullptr},
    {"core/base", "the service client: it makes the calls the screens ask for"},
};
// The ways of the home window, which every action can be left by.
const Way kWindowWays[] = {Way::railPage, Way::storeSwitch, Way::logout, Way::windowClosed};

QString sourceText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The folder of app/ a source belongs to here: its first two levels.
QString folderOf(const QString& path) {
    const QStringList parts = QDir(QDir(testPaths::sourceDir()).filePath(QStringLiteral("app"))).relativeFilePath(path).split(QLatin1Char('/'));
    return parts.size() > 2 ? parts.mid(0, 2).join(QLatin1Char('/')) : parts.first();
}

TEST(LateRepliesRowsTest, EveryFunctionTheScreensCallHasARowForEachWayOrIsALoad) {
    // The service's functions are what the double answers: its fixtures
    // and its handlers.
    const QDir double_(QDir(testPaths::sourceDir()).filePath(QStringLiteral("tools/service_double")));
    std::set<std::string> service;
    for (const QString& name : QDir(double_.filePath(QStringLiteral("fixtures"))).entryList({QStringLiteral("*.json")}, QDir::Files))
        service.insert(QFileInfo(name).completeBaseName().toStdString());
    static const QRegularExpression handler(QStringLiteral("setHandler\\(\"([A-Za-z]+)\""));
    for (const QString& name : QDir(double_.filePath(QStringLiteral("handlers"))).entryList({QStringLiteral("*.cpp")}, QDir::Files))
        for (auto m = handler.globalMatch(sourceText(double_.filePath(QStringLiteral("handlers/") + name))); m.hasNext();)
            service.insert(m.next().captured(1).toStdString());
    ASSERT_FALSE(service.empty());

    // Every source of app/: the folders that call the service, and the
    // functions their sources name.
    static const QRegularExpression calls(QStringLiteral("agent\\(\\)|LatestCall\\(|sendLogged\\("));
    static const QRegularExpression quoted(QStringLiteral("\"([A-Za-z]+)\""));
    std::set<QString> calling;
    QMap<QString, QString> texts;
    QDirIterator it(QDir(testPaths::sourceDir()).filePath(QStringLiteral("app")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString text = sourceText(path);
        texts[folderOf(path)] += text;
        if (calls.match(text).hasMatch()) calling.insert(folderOf(path));
    }
    ASSERT_FALSE(calling.empty());
    std::set<std::string> called;
    for (const QString& folder : calling) {
        const auto known = kFolders.find(folder.toStdString());
        EXPECT_TRUE(known != kFolders.end()) << "app/" << folder.toStdString() << " calls the service and is not known here";
        if (known == kFolders.end() || known->second) continue;
        for (auto m = quoted.globalMatch(texts.value(folder)); m.hasNext();) {
            const std::string name = m.next().captured(1).toStdString();
            if (service.count(name)) called.insert(name);
        }
    }

    std::set<std::pair<std::string, Way>> rows;
    for (const Case& c : kCases) rows.insert({c.func, c.way});
    for (const HomeCase& c : kHomeCases) rows.insert({c.func, c.way});
    const auto hasRow = [&](const std::string& func) {
        return std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.first == func; });
    };
    for (const std::string& func : called) {
        if (kLoads.count(func) || kOutside.count(func)) {
            EXPECT_FALSE(hasRow(func)) << func << " is placed twice";
            continue;
        }
        // An action: held back on its own screen, and left each way of
        // the home window.
        bool onScreen = false;
        for (const auto& row : rows)
            if (row.first == func && std::find(std::begin(kWindowWays), std::end(kWindowWays), row.second) == std::end(kWindowWays))
                onScreen = true;
        EXPECT_TRUE(onScreen)
            << func << " is called by the screens but no row leaves it on its screen";
        for (Way way : kWindowWays)
            EXPECT_TRUE(rows.count({func, way}))
                << func << " has no row left by " << nameOf(way);
    }
    for (const auto& [func, way] : rows) EXPECT_TRUE(called.count(func)) << func << " is called by no screen";
}

}  // namespace late_replies
