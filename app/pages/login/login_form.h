#pragma once
// What the login page and the password reset dialog both keep beside their
// three texts: the checks that follow every edit, the inline error, the SMS
// countdown and the code request. Each owner hands in its own observables
// and keeps its own form; nothing is shared between the two.

#include "core/state/observable.h"
#include "pages/login/sms_countdown.h"
#include "pages/login/timed_error.h"

#include <QCoroFwd>
#include <QList>
#include <QPointer>

// How long an inline error stays and how long one countdown step takes.
struct LoginFormTiming {
    int errorMs = TimedError::kDefaultMs;
    int tickMs = SmsCountdown::kDefaultTickMs;
};

class LoginForm {
public:
    struct Fields {
        Observable<QString>& phoneInput;
        Observable<QString>& codeInput;
        Observable<QString>& passwordInput;
        Observable<bool>& isPhoneValid;
        Observable<bool>& isCodeValid;
        Observable<bool>& isPasswordValid;
        Observable<QString>& errorText;
        Observable<bool>& isCounting;
        Observable<int>& countdown;
    };
    // Every observable must outlive the form.
    explicit LoginForm(Fields fields);
    // The observables of the same names on `owner`.
    template <class Owner>
    static Fields fieldsOf(Owner& owner) {
        return {.phoneInput = owner.phoneInput,
                .codeInput = owner.codeInput,
                .passwordInput = owner.passwordInput,
                .isPhoneValid = owner.isPhoneValid,
                .isCodeValid = owner.isCodeValid,
                .isPasswordValid = owner.isPasswordValid,
                .errorText = owner.errorText,
                .isCounting = owner.isCounting,
                .countdown = owner.countdown};
    }

    // Checks the three texts again on each edit, until stop().
    void watch(QObject* context);
    // Ends the checks and both timers: the owner is closing.
    void stop();

    void showError(const QString& text) { _error.show(text); }
    // Asks for a code for the phone as typed and starts the countdown once
    // it was sent. `owner` holds this form.
    QCoro::Task<void> sendCode(QPointer<QObject> owner);

    void setTiming(LoginFormTiming timing);
    const QTimer& countdownTimer() const { return _countdown.timer(); }
    const QTimer& errorTimer() const { return _error.timer(); }

private:
    // Sets the three validity flags from the trimmed texts.
    void _updateButtonState();

    Fields _fields;
    SmsCountdown _countdown;
    TimedError _error;
    QList<QMetaObject::Connection> _watch;
};
