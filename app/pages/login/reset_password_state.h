#pragma once
// The state of one opening of the password reset dialog: its three texts,
// their checks, the inline error, its own SMS countdown and the reset call.
// It shares nothing with the login page.

#include "core/state/observable.h"
#include "pages/login/login_form.h"

#include <QCoroFwd>
#include <QObject>
#include <functional>

class ResetPasswordDialogState : public QObject {
    Q_OBJECT
public:
    static constexpr int kCountdownSeconds = SmsCountdown::kSeconds;
    using Timing = LoginFormTiming;

    // `onReset` runs once the service accepted the new password.
    explicit ResetPasswordDialogState(std::function<void()> onReset, QObject* parent = nullptr);
    ~ResetPasswordDialogState() override;

    Observable<QString> phoneInput;
    Observable<QString> passwordInput;
    Observable<QString> codeInput;
    Observable<bool> isPhoneValid{false};
    Observable<bool> isPasswordValid{false};
    Observable<bool> isCodeValid{false};
    Observable<bool> isPasswordVisible{false};
    Observable<QString> errorText;
    Observable<bool> isCounting{false};
    Observable<int> countdown{0};

    bool allValid() const { return isPhoneValid() && isPasswordValid() && isCodeValid(); }

    QCoro::Task<void> resetConfirm();
    QCoro::Task<void> sendCode();
    void showError(const QString& text);
    // Stops both timers and the input checks: the dialog is closing.
    void close();

    void setTiming(Timing timing);
    const QTimer& countdownTimer() const { return _form.countdownTimer(); }
    const QTimer& errorTimer() const { return _form.errorTimer(); }

private:
    std::function<void()> _onReset;
    // After the observables it writes.
    LoginForm _form{LoginForm::fieldsOf(*this)};
};
