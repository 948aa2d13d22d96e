/*
 * Runs the same checks after an edit of any of the three texts and hands errors and the countdown
 * to two timed helpers. watch() starts the checks and stop() ends them together with both timers.
 * The results go only into the owner's observables.
 */
#include "pages/login/login_form.h"

#include "pages/login/login_rules.h"
#include "pages/login/sms_code_request.h"

#include <QCoroTask>

LoginForm::LoginForm(Fields fields)
    : _fields(fields), _countdown(fields.countdown, fields.isCounting), _error(fields.errorText) {}

void LoginForm::watch(QObject* context) {
    for (const Observable<QString>* input : {&_fields.phoneInput, &_fields.codeInput, &_fields.passwordInput})
        _watch << input->subscribe(context, [this] { _updateButtonState(); });
}

void LoginForm::stop() {
    _countdown.stop();
    _error.stop();
    // The context object may live on after stop(), so the subscriptions are cut one by one.
    for (const auto& c : std::as_const(_watch)) QObject::disconnect(c);
    _watch.clear();
}

void LoginForm::_updateButtonState() {
    _fields.isPhoneValid = LoginRules::isPhone(_fields.phoneInput().trimmed());
    _fields.isCodeValid = LoginRules::isCode(_fields.codeInput().trimmed());
    _fields.isPasswordValid = LoginRules::isPassword(_fields.passwordInput().trimmed());
}

void LoginForm::setTiming(LoginFormTiming timing) {
    _error.setInterval(timing.errorMs);
    _countdown.setTickMs(timing.tickMs);
}

QCoro::Task<> LoginForm::sendCode(QPointer<QObject> owner) {
    // Plain locals: GCC 12 mishandles temporaries inside a co_await.
    const QString phone = _fields.phoneInput().trimmed();
    // The phone was copied before the wait, so edits made meanwhile do not alter the request.
    const bool sent = co_await requestSmsCode(owner, phone, _error);
    if (!sent) co_return;  // also when the owner, and with it this form, is gone
    _countdown.start();
    _fields.errorText = QString();
}
