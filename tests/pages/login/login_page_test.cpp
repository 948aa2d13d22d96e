/*
 * Drives the login page through its widgets and checks what a user or the service would see:
 * texts, button state, route, toasts and recorded request parameters. A test types or taps through
 * the fixture's helpers, then reads immediate effects straight away and polls with waitUntil for
 * those that need the event loop, such as the route change after a login. Where nothing may be
 * sent, it lets the loop run for a while before looking at the request list, because a late
 * request would otherwise go unnoticed.
 */
#include "login_page_fixture.h"
#include "support/screenshot.h"

using namespace login_test;
using Json = ServiceDouble::Json;

namespace {

// Needs no fixture state, so waitUntil can take the function itself as its condition.
bool onHome() { return Router::instance().currentRoute() == AppPages::kHome; }

TEST_F(LoginPageTest, TypingAPasswordAndEnterLogsInAndOpensHome) {
    EXPECT_FALSE(page->loginButton()->isReady());
    type(page->phoneField(), kMobile);
    type(page->passwordField(), kPassword);
    EXPECT_TRUE(page->loginButton()->isReady());
    // An exact comparison works here because full opacity fills QColor's integer channel and
    // converts back to 1.0; the dimmed value in the next test needs a tolerance.
    EXPECT_EQ(page->loginButton()->fillColor().alphaF(), 1.0);
    enter(page->passwordField());
    // Read before any waiting, so the loading state has to be set within the key press itself.
    EXPECT_TRUE(page->loginButton()->isLoading());
    ASSERT_TRUE(waitUntil(onHome));
    // value(0) gives a default entry when nothing was sent, so a missing request fails the
    // comparison instead of indexing an empty list.
    EXPECT_EQ(service->requestsFor("loginPassWord").value(0).param,
              Json({{"mobile", kMobile.toStdString()}, {"password", kPassword.toStdString()}}));
    EXPECT_EQ(Router::instance().arguments().value("displayName", Json()), "王晓明");
}

TEST_F(LoginPageTest, AnIncompleteFormDimsTheButtonAndEnterShowsTheModesToast) {
    struct Case {
        int mode;
        QString secret;
        QString toast;
    };
    // "abc12" is one character shorter than "abc12!", whose symbol keeps the form incomplete
    // although it has six characters. Both get the same toast.
    const Case cases[] = {
        {LoginController::kCodeMode, QStringLiteral("123"), "请检查手机号或验证码是否完整"},
        {LoginController::kPasswordMode, QStringLiteral("abc12"), "请检查手机号或密码是否完整"},
        {LoginController::kPasswordMode, QStringLiteral("abc12!"), "请检查手机号或密码是否完整"},
    };
    for (const auto& c : cases) {
        // The page is entered anew for each case, and the fields are looked up only afterwards.
        enterLogin();
        pickMode(c.mode);
        ASSERT_EQ(controller->loginType(), c.mode);
        type(page->phoneField(), kMobile);
        LoginField* secret = c.mode == LoginController::kCodeMode ? page->codeField() : page->passwordField();
        type(secret, c.secret);
        EXPECT_FALSE(page->loginButton()->isReady()) << c.secret.toStdString();
        EXPECT_NEAR(page->loginButton()->fillColor().alphaF(), 0.3, 0.01);
        // Tapping the dimmed button must not start a login; Enter on the same input then produces
        // the toast.
        tap(page->loginButton());
        EXPECT_FALSE(controller->isLoading());
        enter(secret);
        EXPECT_EQ(toasts(), QStringList{c.toast});
        spin(50);
        EXPECT_TRUE(service->requests().isEmpty()) << c.secret.toStdString();
        EXPECT_FALSE(errorShown());
    }
}

TEST_F(LoginPageTest, TheCodeModeLogsInWithTheCodeFromTheLink) {
    pickMode(LoginController::kCodeMode);
    // At 5 ms a tick, the sixty steps take about a third of a second instead of a minute.
    controller->setTiming({.errorMs = 3000, .tickMs = 5});
    // What the link reads after each change of the countdown state; the page
    // subscribed first, so it has redrawn by then.
    QStringList shown{page->codeLink()->text()};
    // Two observables call this, and one step may change both, so a text equal to the last one is
    // not added again.
    const auto record = [this, &shown] {
        if (shown.isEmpty() || shown.last() != page->codeLink()->text()) shown << page->codeLink()->text();
    };
    controller->countdown.subscribe(page, record);
    controller->isCounting.subscribe(page, record);
    type(page->phoneField(), kMobile);
    tap(page->codeLink());
    // The second tap proves something only if it lands during the countdown, hence the wait before
    // it.
    ASSERT_TRUE(waitUntil([this] { return page->codeLink()->isCounting(); }));
    tap(page->codeLink());  // not tappable while counting
    ASSERT_TRUE(waitUntil([this] { return !page->codeLink()->isCounting(); }));
    QStringList expected{QStringLiteral("获取验证码")};
    // The count goes from 60 down to 1 and then straight back to the label: "0 秒" must not show,
    // which makes 62 texts in all.
    for (int n = 60; n >= 1; --n) expected << QString::number(n) + QStringLiteral(" 秒");
    expected << QStringLiteral("获取验证码");
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(service->requestsFor("codeGet").size(), 1);

    type(page->codeField(), kCode);
    EXPECT_TRUE(page->loginButton()->isReady());
    tap(page->loginButton());
    ASSERT_TRUE(waitUntil(onHome));
    ASSERT_EQ(service->requestsFor("login").size(), 1);
    EXPECT_EQ(service->requestsFor("login")[0].param,
              Json({{"mobile", kMobile.toStdString()}, {"code", kCode.toStdString()}}));
}

TEST_F(LoginPageTest, SwitchingModesKeepsThePhoneNumber) {
    pickMode(LoginController::kCodeMode);
    type(page->phoneField(), kMobile);
    type(page->codeField(), QStringLiteral("12"));
    pickMode(LoginController::kPasswordMode);
    EXPECT_TRUE(page->passwordField()->isVisible());
    EXPECT_FALSE(page->codeField()->isVisible());
    // The number is held by both the edit and the controller, and the switch must leave the two in
    // agreement.
    EXPECT_EQ(page->phoneField()->edit()->text(), kMobile);
    EXPECT_EQ(controller->phoneInput(), kMobile);
    pickMode(LoginController::kCodeMode);
    EXPECT_EQ(page->codeField()->edit()->text(), "12");
}

TEST_F(LoginPageTest, AnInlineErrorStandsInForTheModeRowAndBlocksSwitching) {
    controller->setTiming({.errorMs = 200, .tickMs = 1000});
    pickMode(LoginController::kCodeMode);
    // Eleven digits, so the length is right and it is the start "12" that gets the number refused.
    type(page->phoneField(), QStringLiteral("12812345678"));
    tap(page->codeLink());
    EXPECT_TRUE(errorShown());
    EXPECT_FALSE(page->modeRow()->isVisible());
    EXPECT_EQ(page->errorBox()->text(), "请输入正确的手机号");
    // The box stands where the mode row was, so a tap here must not reach the switch underneath.
    tap(page->errorBox());
    EXPECT_EQ(controller->loginType(), LoginController::kCodeMode);
    ASSERT_TRUE(waitUntil([this] { return !errorShown(); }, 1000));
    EXPECT_TRUE(page->modeRow()->isVisible());
    EXPECT_EQ(page->phoneField()->edit()->text(), "12812345678");
}

TEST_F(LoginPageTest, ALongErrorIsCutAfterTwoLines) {
    controller->showError(QString(120, QChar(u'错')));
    const QStringList lines = page->errorBox()->shownLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026)));
}

TEST_F(LoginPageTest, ASecondPressWhileLoggingInShowsTheRefusalAndTheFirstStillOpensHome) {
    // The 300 ms reply leaves a gap in which the second press meets a login still running.
    service->script("loginPassWord", delayed(300));
    type(page->phoneField(), kMobile);
    type(page->passwordField(), kPassword);
    tap(page->loginButton());
    ASSERT_TRUE(waitUntil([] { return !service->requestsFor("loginPassWord").isEmpty(); }));
    tap(page->loginButton());
    EXPECT_EQ(page->errorBox()->text(), "func already called");
    EXPECT_TRUE(errorShown());
    // The refused press ends the button's loading state even though the first request is still
    // waiting for its reply.
    EXPECT_FALSE(page->loginButton()->isLoading());
    ASSERT_TRUE(waitUntil(onHome));
    EXPECT_EQ(service->requestsFor("loginPassWord").size(), 1);
}

TEST_F(LoginPageTest, TheEyeShowsAndHidesThePassword) {
    type(page->passwordField(), kPassword);
    EXPECT_EQ(page->passwordField()->edit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(page->eyeIcon()->asset(), "assets/images/eye_close.png");
    tap(page->eyeIcon());
    EXPECT_EQ(page->passwordField()->edit()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(page->eyeIcon()->asset(), "assets/images/eye.png");
}

TEST_F(LoginPageTest, TheCloseControlEndsTheClientWithoutAServiceCall) {
    tap(page->closeControl());
    EXPECT_EQ(host->exitCode, 0);
    // The anchors keep whole names only, so other window calls do not disturb the check, while the
    // order of these two still counts.
    const QStringList calls = host->windowManager.calls.filter(QRegularExpression("^(minimize|destroy)$"));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(calls, (QStringList{"minimize", "destroy"}));
    spin(50);
    EXPECT_TRUE(service->requests().isEmpty());
}

TEST_F(LoginPageTest, ScreenshotsOfBothModesWithAndWithoutAnError) {
    type(page->phoneField(), kMobile);
    type(page->passwordField(), kPassword);
    QTest::qWait(50);
    screenshot::save(host->view.get(), QStringLiteral("login_password_mode"));
    controller->showError(QStringLiteral("密码错误"));
    screenshot::save(host->view.get(), QStringLiteral("login_password_mode_error"));
    // An error on show blocks switching, so it is cleared by hand before the mode is picked.
    controller->errorText = QString();
    pickMode(LoginController::kCodeMode);
    type(page->codeField(), QStringLiteral("59"));
    screenshot::save(host->view.get(), QStringLiteral("login_code_mode"));
    controller->showError(QStringLiteral("手机号未注册，请联系门店管理员开通账号后再登录，或者检查输入的手机号码是否正确无误"));
    const QString file = screenshot::save(host->view.get(), QStringLiteral("login_code_mode_error"));
    EXPECT_TRUE(QFileInfo(file).size() > 0);
}

}
