/*
 * Tests the password reset dialog on top of a live login page, since much of its behaviour
 * concerns the two together: focus, separate countdowns, and a login that finishes underneath.
 * Each test opens the dialog through the page's link, works its fields, and then checks the error
 * box, the toasts or the recorded requests. Closing takes effect through the event loop, so tests
 * spin or wait before they ask whether the dialog is gone.
 */
#include "login_page_fixture.h"
#include "pages/login/reset_password_dialog.h"
#include "pages/login/reset_password_state.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

using namespace login_test;
using Json = ServiceDouble::Json;

namespace {

class ResetPasswordDialogTest : public LoginPageTest {
protected:
    // Clicks the link and returns the dialog that is visible afterwards, or null when none is.
    // Hidden dialogs that are still children of the view are passed over, so reopening does not
    // hand back the previous one.
    ResetPasswordDialog* open() {
        QTest::mouseClick(page->forgotLink(), Qt::LeftButton, {}, page->forgotLink()->rect().center());
        for (auto* d : host->view->findChildren<ResetPasswordDialog*>())
            if (d->isVisible()) return d;
        return nullptr;
    }
    bool dialogOpen() const {
        for (auto* d : host->view->findChildren<ResetPasswordDialog*>())
            if (d->isVisible()) return true;
        return false;
    }
    void fill(ResetPasswordDialog* d, const QString& phone, const QString& password, const QString& code) {
        type(d->phoneField(), phone);
        type(d->passwordField(), password);
        type(d->codeField(), code);
    }
};

TEST_F(ResetPasswordDialogTest, ALoginThatLandsWhileItIsOpenTakesItAway) {
    // The slow reply leaves time to open the dialog while the login is still pending.
    service->script("loginPassWord", delayed(300));
    type(page->phoneField(), kMobile);
    type(page->passwordField(), kPassword);
    tap(page->loginButton());
    ASSERT_TRUE(open());
    ASSERT_TRUE(waitUntil([] { return Router::instance().currentRoute() == AppPages::kHome; }));
    QTest::qWait(50);
    EXPECT_FALSE(dialogOpen());
    // Stricter than the check above: the dialog must be deleted, not merely hidden.
    EXPECT_TRUE(host->view->findChildren<ResetPasswordDialog*>().isEmpty());
}

// Modal for the keyboard: what is typed, Tab and Enter stay in the dialog,
// and the login form takes them again once it is closed.
TEST_F(ResetPasswordDialogTest, TheKeyboardStaysInTheDialogWhileItIsOpen) {
    // Without an active window QApplication reports no focus widget, and the focus checks below
    // would have nothing to look at.
    host->view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host->view.get()));
    type(page->phoneField(), kMobile);
    type(page->passwordField(), kPassword);
    page->passwordField()->edit()->setFocus();
    ResetPasswordDialog* d = open();
    ASSERT_TRUE(d);
    EXPECT_EQ(QApplication::focusWidget(), d->phoneField()->edit());
    // Eight presses go well past the three fields, so a Tab order that led out to the page would
    // show up.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_FALSE(page->isAncestorOf(QApplication::focusWidget())) << "Tab " << i;
    }
    // The login form behind holds a valid phone and password, so an Enter that leaked through
    // would send loginPassWord. The dialog's own fields are empty, so it stays open too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    spin(300);
    EXPECT_TRUE(service->requestsFor("loginPassWord").isEmpty());
    EXPECT_TRUE(dialogOpen());
    EXPECT_EQ(page->passwordField()->edit()->text(), kPassword);
    tap(d->closeIcon());
    spin(50);
    EXPECT_FALSE(dialogOpen());
    EXPECT_TRUE(page->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), page->passwordField()->edit()) << "the field that held it takes it back";
    // Sent to the window rather than to a field, so that Qt's focus routing decides who gets the
    // key. The lost last character proves it was the password field.
    QTest::keyClick(host->view->windowHandle(), Qt::Key_Backspace);
    EXPECT_EQ(page->passwordField()->edit()->text(), kPassword.left(kPassword.size() - 1));
}

TEST_F(ResetPasswordDialogTest, OpensEmptyWithItsTitleButtonAndSize) {
    ResetPasswordDialog* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->title, "重置密码");
    EXPECT_EQ(d->confirmButton()->text(), "确定");
    EXPECT_EQ(d->size(), QSize(750, 390));
    EXPECT_TRUE(d->titleLabel()->isVisible());
    EXPECT_TRUE(d->phoneField()->edit()->text().isEmpty());
    screenshot::save(host->view.get(), QStringLiteral("reset_password_dialog"));
}

TEST_F(ResetPasswordDialogTest, TheConfirmButtonShowsTheFirstFailingCheck) {
    // The rows pin the order of the checks. The first has all three entries wrong and reports the
    // password's length; the third has a bad phone and a short code and reports the phone; the
    // fourth leaves only the code wrong. The second has a valid phone and code, so only the symbol
    // can stop it.
    const struct {
        QString phone, password, code, shown;
    } cases[] = {
        {QStringLiteral("128"), QStringLiteral("abc12"), QStringLiteral("1"), "密码需要大于6位"},
        {kMobile, QStringLiteral("abc12!"), kCode, "密码需要字母或数字"},
        {QStringLiteral("12812345678"), QStringLiteral("abc123"), QStringLiteral("1"), "请输入正确的手机号"},
        {kMobile, QStringLiteral("abc123"), QStringLiteral("123"), "请输入正确验证码"},
    };
    ResetPasswordDialog* d = open();
    ASSERT_NE(d, nullptr);
    for (const auto& c : cases) {
        for (LoginField* field : {d->phoneField(), d->passwordField(), d->codeField()}) field->edit()->clear();
        // The same dialog serves all rows, so the previous row's error must go, or the check that
        // Enter raises none would fail.
        d->state()->errorText = QString();
        fill(d, c.phone, c.password, c.code);
        for (LoginField* field : {d->phoneField(), d->passwordField(), d->codeField()}) enter(field);
        EXPECT_TRUE(d->state()->errorText().isEmpty()) << "Enter with an invalid field does nothing";
        EXPECT_TRUE(toasts().isEmpty());
        QTest::mouseClick(d->confirmButton(), Qt::LeftButton);
        EXPECT_EQ(d->errorBox()->text(), c.shown);
        EXPECT_TRUE(d->errorBox()->isVisible());
        EXPECT_FALSE(d->titleLabel()->isVisible());
        spin(30);
        EXPECT_TRUE(service->requests().isEmpty());
    }
    // Takes the picture only if all rows passed, so that it shows the expected error.
    if (HasFailure()) return;
    screenshot::save(host->view.get(), QStringLiteral("reset_password_dialog_error"));
}

TEST_F(ResetPasswordDialogTest, ATapOutsideKeepsItOpenAndTheCloseIconClosesIt) {
    type(page->phoneField(), kMobile);
    ResetPasswordDialog* d = open();
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(host->view.get(), Qt::LeftButton, {}, QPoint(20, 700));
    EXPECT_TRUE(dialogOpen());
    tap(d->closeIcon());
    spin(20);
    EXPECT_FALSE(dialogOpen());
    EXPECT_TRUE(service->requests().isEmpty());
    EXPECT_EQ(page->phoneField()->edit()->text(), kMobile);
}

TEST_F(ResetPasswordDialogTest, ASuccessfulResetClosesTheDialogAndTheNewPasswordLogsIn) {
    type(page->phoneField(), kMobile);
    ResetPasswordDialog* d = open();
    ASSERT_NE(d, nullptr);
    // The login page has a phone number by now, but the dialog does not take it over, so its own
    // empty field is what fails.
    tap(d->codeLink());
    EXPECT_EQ(d->errorBox()->text(), "请输入正确的手机号") << "the code link checks the phone first";
    fill(d, kMobile, QStringLiteral("new456"), kCode);
    // With all three fields valid, Enter submits just as the confirm button does.
    enter(d->codeField());
    ASSERT_TRUE(waitUntil([this] { return !dialogOpen(); }));
    EXPECT_EQ(toasts(), QStringList{"密码重置成功，请重新登录"});
    EXPECT_EQ(service->requestsFor("loginPassWordRetrieve").value(0).param,
              Json({{"mobile", kMobile.toStdString()}, {"password", "new456"}, {"code", kCode.toStdString()}}));
    EXPECT_EQ(page->phoneField()->edit()->text(), kMobile);

    type(page->passwordField(), QStringLiteral("new456"));
    enter(page->passwordField());
    ASSERT_TRUE(waitUntil([] { return Router::instance().currentRoute() == AppPages::kHome; }));
}

TEST_F(ResetPasswordDialogTest, AFailedResetKeepsTheDialogAndItsTexts) {
    ResetPasswordDialog* d = open();
    ASSERT_NE(d, nullptr);
    // "0000" passes the dialog's own checks and is turned down by the service, whose message
    // differs from the local one for an incomplete code.
    fill(d, kMobile, QStringLiteral("new456"), QStringLiteral("0000"));
    QTest::mouseClick(d->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([d] { return !d->state()->errorText().isEmpty(); }));
    EXPECT_EQ(d->errorBox()->text(), "验证码错误");
    EXPECT_TRUE(dialogOpen());
    EXPECT_EQ(d->codeField()->edit()->text(), "0000");
}

TEST_F(ResetPasswordDialogTest, ClosingDuringTheCountdownStopsItAndReopeningStartsFresh) {
    ResetPasswordDialog* d = open();
    ASSERT_NE(d, nullptr);
    type(d->phoneField(), kMobile);
    tap(d->codeLink());
    ASSERT_TRUE(waitUntil([d] { return d->codeLink()->isCounting(); }));
    EXPECT_EQ(d->codeLink()->text(), "60 秒");
    EXPECT_FALSE(controller->isCounting()) << "the login page keeps its own countdown";
    // Kept so that the timer can be read right after the tap, before spin() gives the closed
    // dialog a chance to be deleted along with its state.
    const ResetPasswordDialogState* state = d->state();
    tap(d->closeIcon());
    EXPECT_FALSE(state->countdownTimer().isActive());
    spin(20);
    ResetPasswordDialog* again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->codeLink()->text(), "获取验证码");
    EXPECT_TRUE(again->phoneField()->edit()->text().isEmpty());
}

}
