#pragma once
// The state of one opening of the password reset dialog: its three texts,
// their checks, the inline error, its own SMS countdown and the reset call.
// It shares nothing with the login page.

#include "core/state/observable.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

class ResetPasswordDialogState : public QObject {
    Q_OBJECT
public:
    static constexpr int kCountdownSeconds = 60;
    struct Timing {
        int errorMs = 3000;
        int tickMs = 1000;
    };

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

    QCoro::Task<> resetConfirm();
    QCoro::Task<> sendCode();
    void showError(const QString& text);
    // Stops both timers and the input checks: the dialog is closing.
    void close();

    void setTiming(Timing timing);
    const QTimer& countdownTimer() const { return _countdownTimer; }
    const QTimer& errorTimer() const { return _errorTimer; }

private:
    void _updateButtonState();
    void onCountdownTick();

    std::function<void()> _onReset;
    QTimer _countdownTimer;
    QTimer _errorTimer;
    QString _timedError;
    QList<QMetaObject::Connection> _inputWatch;
};
