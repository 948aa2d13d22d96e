/*
 * Drives the login controller without a screen: a test writes the input texts, calls
 * loginPassword, login or sendCode, and reads back flags, error text, timers, the current route
 * and the requests the service double received. Each test starts on a fresh login route whose
 * controller the fixture has looked up. Answers arrive through the event loop, so a result is only
 * there after waitUntil or spin has run it. A successful login replaces the route and takes the
 * controller out of the registry, so enterLogin must run again before another login. Error text
 * outlives the call that set it, so it has to be cleared between rounds.
 */
#include "login_fixture.h"
#include "output_capture.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace login_test;
using Json = ServiceDouble::Json;

namespace {

class LoginControllerTest : public LoginTest {
protected:
    // Overwrites all three inputs, so an argument left empty also wipes what an earlier call put
    // there.
    void fill(const QString& phone, const QString& password, const QString& code = {}) {
        controller->phoneInput = phone;
        controller->passwordInput = password;
        controller->codeInput = code;
    }
    // Returns at once if an error is already showing, so clear the old one first. The result of
    // the wait is dropped: on a timeout the caller gets an empty text and its comparison fails.
    QString waitForError() {
        waitUntil([this] { return !controller->errorText().isEmpty(); });
        return controller->errorText();
    }
};

struct InputCase {
    const char* text;
    bool valid;
};

// The two intervals are the defaults in milliseconds; tests that wait for a timer shorten them
// with setTiming.
TEST_F(LoginControllerTest, FlagsStayFalseUntilTheFirstEdit) {
    EXPECT_FALSE(controller->isPhoneValid());
    EXPECT_FALSE(controller->isCodeValid());
    EXPECT_FALSE(controller->isPasswordValid());
    EXPECT_EQ(controller->loginType(), LoginController::kPasswordMode);
    EXPECT_EQ(controller->errorTimer().interval(), 3000);
    EXPECT_EQ(controller->countdownTimer().interval(), 1000);
}

// Trimming takes spaces and tabs off the ends only, so "138 12345678" still fails. Full-width
// digits fail too, although they are digits in Unicode.
TEST_F(LoginControllerTest, PhoneRuleAppliesToTheTrimmedText) {
    const InputCase cases[] = {
        {"13812345678", true},    {" 13812345678 ", true}, {"\t19912345678", true},
        {"12812345678", false},   {"1381234567", false},   {"138123456789", false},
        {"23812345678", false},   {"1381234567a", false},  {"１３８１２３４５６７８", false},
        {"138 12345678", false},  {"", false},
    };
    for (const auto& c : cases) {
        controller->phoneInput = QString::fromUtf8(c.text);
        EXPECT_EQ(controller->isPhoneValid(), c.valid) << c.text;
    }
}

// A code is four characters of any kind once trimmed: " 1234 " passes and so does "ab!d". A
// password needs at least six ASCII letters or digits: "abc12" is one short, and "abc 123" fails
// on its inner space.
TEST_F(LoginControllerTest, CodeAndPasswordRulesApplyToTheTrimmedTexts) {
    const InputCase codes[] = {{"123", false}, {"1234", true}, {" 1234 ", true}, {"12345", false}, {"ab!d", true}};
    for (const auto& c : codes) {
        controller->codeInput = QString::fromUtf8(c.text);
        EXPECT_EQ(controller->isCodeValid(), c.valid) << c.text;
    }
    const InputCase passwords[] = {{"abc12", false},  {"abc123", true},     {"abc12!", false}, {" abc123 ", true},
                                   {"ABCdef9", true}, {"密码abc123", false}, {"abc 123", false}};
    for (const auto& c : passwords) {
        controller->passwordInput = QString::fromUtf8(c.text);
        EXPECT_EQ(controller->isPasswordValid(), c.valid) << c.text;
    }
}

TEST_F(LoginControllerTest, PasswordLoginSendsTrimmedTextsAndEntersHomeWithTheUser) {
    fill(QStringLiteral("  ") + kMobile + QStringLiteral(" "), QStringLiteral(" ") + kPassword);
    controller->loginPassword();
    // Loading is already on when the call returns, before the event loop has run.
    EXPECT_TRUE(controller->isLoading());
    ASSERT_TRUE(waitUntil([] { return Router::instance().currentRoute() == AppPages::kHome; }));

    const auto sent = service->requestsFor("loginPassWord");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].param, Json::parse(R"({"mobile":"13812345678","password":"abc123"})"));
    // Comparing the dumped text pins the order of the keys as well as their values.
    EXPECT_EQ(Router::instance().arguments().dump(),
              R"({"id":1001,"name":"王晓明","mobile":"13812345678","displayName":"王晓明"})");
    EXPECT_EQ(registry().find<LoginController>(), nullptr);
}

TEST_F(LoginControllerTest, CodeLoginEntersHomeWithTheUser) {
    fill(kMobile, {}, kCode);
    controller->login();
    ASSERT_TRUE(waitUntil([] { return Router::instance().currentRoute() == AppPages::kHome; }));
    const auto sent = service->requestsFor("login");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].param, Json({{"mobile", kMobile.toStdString()}, {"code", kCode.toStdString()}}));
    EXPECT_EQ(Router::instance().arguments().value("id", Json()), 1001);
}

// With both inputs wrong the phone's error wins; once the phone is right, the same press reports
// the code.
TEST_F(LoginControllerTest, CodeLoginChecksPhoneThenCodeBeforeSending) {
    fill(QStringLiteral("12812345678"), {}, QStringLiteral("123"));
    controller->login();
    EXPECT_EQ(controller->errorText(), "请输入正确的手机号");
    controller->phoneInput = kMobile;
    controller->login();
    EXPECT_EQ(controller->errorText(), "请输入正确验证码");
    EXPECT_FALSE(controller->isLoading());
    // Gives a request sent by mistake time to reach the double; checked straight away, the empty
    // list would prove little.
    spin(50);
    EXPECT_TRUE(service->requests().isEmpty());
}

// A default reply leaves the answer to the double itself, which is how the wrong password gets its
// text.
struct FailureCase {
    const char* name;
    ServiceDouble::Scripted reply;
    QString password;
    QString shown;
};

// A refusal without a text of its own, such as errno 5 alone, falls back to the login failure
// text. An answer of the wrong shape, such as a list for the user or a number for errMsg, gets the
// network text instead.
TEST_F(LoginControllerTest, FailuresShowTheirTextAndKeepTheInputs) {
    ServiceDouble::Scripted rejected;
    rejected.status = 401;
    rejected.message = "登录状态已失效";
    const FailureCase cases[] = {
        {"wrong password", {}, QStringLiteral("abc999"), "密码错误"},
        {"no text", withEntry({{"errno", 5}}), kPassword, "登录失败"},
        {"envelope refused", rejected, kPassword, "登录状态已失效"},
        {"no data", withEntry(Json::object()), kPassword, "网络请求异常"},
        {"list instead of user", withEntry({{"data", Json::array({1, 2})}}), kPassword, "网络请求异常"},
        {"text that is not text", withEntry({{"errno", 7}, {"errMsg", 12}}), kPassword, "网络请求异常"},
    };
    for (const auto& c : cases) {
        service->reset();
        service->script("loginPassWord", c.reply);
        fill(kMobile, c.password);
        controller->loginPassword();
        EXPECT_EQ(waitForError(), c.shown) << c.name;
        EXPECT_FALSE(controller->isLoading()) << c.name;
        EXPECT_EQ(controller->phoneInput(), kMobile) << c.name;
        EXPECT_EQ(controller->passwordInput(), c.password) << c.name;
        EXPECT_EQ(Router::instance().currentRoute(), AppPages::kLogin) << c.name;
        // The last three rows expect the same text, so one left standing would satisfy
        // waitForError before the next answer came.
        controller->errorText = QString();
    }
}

TEST_F(LoginControllerTest, UnknownNumberAndTransportFailureShowTheirOwnText) {
    fill(QStringLiteral("13900000000"), kPassword);
    controller->loginPassword();
    EXPECT_EQ(waitForError(), "手机号未注册");

    controller->errorText = QString();
    ServiceDouble::Scripted garbled;
    garbled.raw = "<html>bad gateway</html>";
    service->script("loginPassWord", garbled);
    fill(kMobile, kPassword);
    controller->loginPassword();
    // The wording of a transport failure is not fixed here, only that it is neither empty nor one
    // of the two general texts.
    const QString shown = waitForError();
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_NE(shown, "网络请求异常");
    EXPECT_NE(shown, "登录失败");
}

TEST_F(LoginControllerTest, ASecondPressWhileTheFirstRunsIsRefusedAndTheFirstStillEntersHome) {
    service->script("loginPassWord", delayed(300));
    fill(kMobile, kPassword);
    controller->loginPassword();
    // The first request must have reached the double before the second press, and its 300 ms delay
    // keeps it unanswered meanwhile.
    ASSERT_TRUE(waitUntil([] { return !service->requestsFor("loginPassWord").isEmpty(); }));
    controller->loginPassword();
    EXPECT_EQ(controller->errorText(), "func already called");
    // The refused press ends the loading state even though the first call is still out.
    EXPECT_FALSE(controller->isLoading());
    ASSERT_TRUE(waitUntil([] { return Router::instance().currentRoute() == AppPages::kHome; }));
    EXPECT_EQ(service->requestsFor("loginPassWord").size(), 1);
}

// The first error would end at 600 ms, 300 ms after the second appears; the second is due 600 ms
// after its own start, or 570 with the timer's 5% tolerance. The limit of 450 lies between the
// two.
TEST_F(LoginControllerTest, ANewerErrorKeepsItsOwnTime) {
    controller->setTiming({.errorMs = 600, .tickMs = 1000});
    controller->showError(QStringLiteral("第一个"));
    spin(300);
    controller->showError(QStringLiteral("第二个"));
    QElapsedTimer sinceSecond;
    sinceSecond.start();
    EXPECT_TRUE(waitUntil([this] { return controller->errorText().isEmpty(); }, 3000));
    // Cleared after its own time (coarse timers may end it up to 5% early),
    // not at the first error's end 300 ms in; a busy machine only makes it
    // later.
    EXPECT_GE(sinceSecond.elapsed(), 450);
}

TEST_F(LoginControllerTest, AnErrorThatWasReplacedIsNotClearedByItsTimer) {
    controller->setTiming({.errorMs = 100, .tickMs = 1000});
    controller->showError(QStringLiteral("旧的"));
    // Written directly, not through showError, so the old error's 100 ms timer keeps running and
    // fires during the spin.
    controller->errorText = QStringLiteral("别处写的");
    spin(200);
    EXPECT_EQ(controller->errorText(), "别处写的");
}

TEST_F(LoginControllerTest, CodeCountdownRunsFromSixtyToOneThenEnds) {
    // At 5 ms a tick the sixty steps take about 300 ms instead of a minute.
    controller->setTiming({.errorMs = 3000, .tickMs = 5});
    controller->showError(QStringLiteral("旧错误"));
    QList<int> shown;
    // Listens to both values but records only while counting, so a 0 announced before counting is
    // switched off would show up as an extra entry. The exact comparison also catches a doubled 60
    // or a skipped number.
    const auto record = [this, &shown] {
        if (controller->isCounting()) shown << controller->countdown();
    };
    controller->countdown.subscribe(controller, record);
    controller->isCounting.subscribe(controller, record);
    controller->phoneInput = QStringLiteral(" ") + kMobile;
    controller->sendCode();
    EXPECT_FALSE(controller->isLoading());
    ASSERT_TRUE(waitUntil([this] { return controller->isCounting(); }));
    EXPECT_TRUE(controller->errorText().isEmpty());
    ASSERT_TRUE(waitUntil([this] { return !controller->isCounting(); }));
    QList<int> expected;
    for (int n = 60; n >= 1; --n) expected << n;
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(controller->countdownTimer().isActive());
    // value(0) yields a default request if none was sent, so the check fails instead of reading
    // past the end.
    EXPECT_EQ(service->requestsFor("codeGet").value(0).param, Json({{"mobile", kMobile.toStdString()}}));
}

TEST_F(LoginControllerTest, AFailedCodeRequestStartsNoCountdown) {
    const struct {
        QString phone;
        // Without an entry nothing is scripted: that row is stopped by the phone rule.
        std::optional<Json> entry;
        QString shown;
    } cases[] = {
        {QStringLiteral("12812345678"), std::nullopt, "请输入正确的手机号"},
        {kMobile, Json{{"errno", 2}, {"errMsg", "手机号未注册"}}, "手机号未注册"},
        {kMobile, Json{{"errno", 9}}, "获取验证码失败"},
    };
    for (const auto& c : cases) {
        service->reset();
        if (c.entry) service->script("codeGet", withEntry(*c.entry));
        controller->phoneInput = c.phone;
        controller->sendCode();
        EXPECT_EQ(waitForError(), c.shown);
        EXPECT_FALSE(controller->isCounting());
        EXPECT_FALSE(controller->countdownTimer().isActive());
        controller->errorText = QString();
    }
}

TEST_F(LoginControllerTest, ClosingStopsTheTimersAndStopsWatchingTheInputs) {
    controller->phoneInput = kMobile;
    controller->sendCode();
    ASSERT_TRUE(waitUntil([this] { return controller->isCounting(); }));
    // Both timers have to be running at the removal, or finding them stopped would show nothing.
    controller->showError(QStringLiteral("错误"));
    // The controller is still read after it has left the registry, so this relies on the removal
    // not destroying it at once.
    LoginController* closing = controller;
    registry().remove<LoginController>();
    EXPECT_FALSE(closing->countdownTimer().isActive());
    EXPECT_FALSE(closing->errorTimer().isActive());
    closing->phoneInput = QStringLiteral("1");
    // The flag was true for the full number. "1" would turn it false if the input were still
    // watched, so true means the watching has ended.
    EXPECT_TRUE(closing->isPhoneValid());
}

TEST_F(LoginControllerTest, DebugLinesNameThePhoneButNoSecret) {
    OutputCapture output;
    fill(kMobile, kPassword);
    controller->loginPassword();
    ASSERT_TRUE(waitUntil([] { return Router::instance().currentRoute() == AppPages::kHome; }));
    // The first login took its controller away; this fetches a new one for fill to write to.
    enterLogin();
    fill(kMobile, {}, kCode);
    controller->login();
    ASSERT_TRUE(waitUntil([] { return Router::instance().currentRoute() == AppPages::kHome; }));
    // The logger's object addresses, times and the double's port are digits
    // that can hold the four digits of the code by chance; they are not what
    // is checked.
    const QString text = QString::fromUtf8(output.text())
                             .remove(QRegularExpression(QStringLiteral("#\\d+")))
                             .remove(QRegularExpression(QStringLiteral("\\d{4}-\\d\\d-\\d\\d [\\d:.]+")))
                             .remove(QRegularExpression(QStringLiteral("127\\.0\\.0\\.1:\\d+")));
    // These lines must be found first: with nothing captured, the checks for absent secrets would
    // pass for no reason.
    EXPECT_TRUE(text.contains("开始密码登录请求，参数：mobile=13812345678")) << text.toStdString();
    EXPECT_TRUE(text.contains("开始登录请求，参数：mobile=13812345678"));
    EXPECT_TRUE(text.contains("登录返回数据："));
    EXPECT_TRUE(text.contains("王晓明"));
    EXPECT_FALSE(text.contains(kPassword));
    EXPECT_FALSE(text.contains(kCode));
    const auto token = service->session().token;
    // An empty token would count as contained in any text, so the last check needs a real one.
    ASSERT_FALSE(token.empty());
    EXPECT_FALSE(text.contains(QString::fromStdString(token)));
}

}
