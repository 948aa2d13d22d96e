/*
 * Checks the entered password, phone number and code, asks the service to set the new password,
 * and ends in either the inline error or the onReset callback. resetConfirm() works on trimmed
 * copies, so what is checked is what is sent, even if the inputs change during the call. Error
 * display and the SMS code go through _form, which works on this object's observables.
 */
#include "pages/login/reset_password_state.h"

#include "core/base/network/agent.h"
#include "pages/login/login_rules.h"
#include "pages/login/login_texts.h"

#include <QCoroTask>
#include <QPointer>

namespace {
using namespace LoginTexts;
// Texts used inside coroutines live out here: GCC 12 cannot compile
// QStringLiteral in a coroutine body.
const QString kShortPassword = QStringLiteral("密码需要大于6位");
const QString kNotLettersAndDigits = QStringLiteral("密码需要字母或数字");
const QString kResetFailed = QStringLiteral("重置密码失败");
const QString kRetrieve = QStringLiteral("loginPassWordRetrieve");

Json resetParam(const QString& phone, const QString& password, const QString& code) {
    return LoginParams::of({{"mobile", phone}, {"password", password}, {"code", code}});
}
}

ResetPasswordDialogState::ResetPasswordDialogState(std::function<void()> onReset, QObject* parent)
    : QObject(parent), _onReset(std::move(onReset)) {
    _form.watch(this);
}

// The body runs before any member is destroyed, so the form stops while its observables still
// exist.
ResetPasswordDialogState::~ResetPasswordDialogState() { close(); }

void ResetPasswordDialogState::setTiming(Timing timing) { _form.setTiming(timing); }

void ResetPasswordDialogState::close() { _form.stop(); }

void ResetPasswordDialogState::showError(const QString& text) { _form.showError(text); }

QCoro::Task<> ResetPasswordDialogState::resetConfirm() {
    const QString phone = phoneInput().trimmed();
    const QString password = passwordInput().trimmed();
    const QString code = codeInput().trimmed();
    // The checks run in this order; the first that fails is the one shown.
    if (password.size() <= 5) {
        showError(kShortPassword);
        co_return;
    }
    if (!LoginRules::isLettersAndDigits(password)) {
        showError(kNotLettersAndDigits);
        co_return;
    }
    if (!LoginRules::isPhone(phone)) {
        showError(kBadPhone);
        co_return;
    }
    if (!LoginRules::isCode(code)) {
        showError(kBadCode);
        co_return;
    }
    errorText = QString();
    // The state can be destroyed while the call is pending; after the await no member may be read
    // before this pointer is checked.
    QPointer<ResetPasswordDialogState> self(this);
    const Json outcome = co_await agent().asyncCall(
        kRetrieve,
        resetParam(phone, password, code));
    if (!self) co_return;
    if (isFailedOutcome(outcome)) {
        // A failure without a usable text falls back to kUnreadable.
        showError(LoginOutcome::failureText(outcome, kResetFailed).value_or(kUnreadable));
        co_return;
    }
    // Comes last, so the coroutine touches no member after the callback.
    if (_onReset) _onReset();
}

QCoro::Task<> ResetPasswordDialogState::sendCode() { return _form.sendCode(this); }
