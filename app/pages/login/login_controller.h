#pragma once
// The state of the login screen and its three service calls: an SMS code
// request, the code login and the password login. A successful login
// replaces every route with "/home" and hands over the user.

#include "core/base/json.h"
#include "core/state/controller.h"
#include "core/state/observable.h"
#include "pages/login/sms_countdown.h"
#include "pages/login/timed_error.h"

#include <QCoroFwd>
#include <QList>

class LoginController : public Controller {
    Q_OBJECT
public:
    static constexpr int kPasswordMode = 0;
    static constexpr int kCodeMode = 1;
    static constexpr int kCountdownSeconds = SmsCountdown::kSeconds;

    // How long an inline error stays and how long one countdown step takes.
    struct Timing {
        int errorMs = TimedError::kDefaultMs;
        int tickMs = SmsCountdown::kDefaultTickMs;
    };

    explicit LoginController(QObject* parent = nullptr);
    ~LoginController() override;

    void onInit() override;
    void onClose() override;

    // The texts of the three fields; the phone is shared by both modes.
    Observable<QString> phoneInput;
    Observable<QString> codeInput;
    Observable<QString> passwordInput;

    Observable<bool> isPhoneValid{false};
    Observable<bool> isCodeValid{false};
    Observable<bool> isPasswordValid{false};
    Observable<int> loginType{kPasswordMode};
    Observable<bool> isPasswordVisible{false};
    Observable<bool> isLoading{false};
    Observable<bool> isCounting{false};
    Observable<int> countdown{0};
    Observable<QString> errorText;

    // Whether the inputs of the current mode are valid: the button's colour
    // and whether a press logs in.
    bool inputsValid() const;

    // Shows `text` as the inline error for three seconds; a newer error
    // keeps its own three seconds.
    void showError(const QString& text);

    QCoro::Task<void> sendCode();
    QCoro::Task<void> login();
    QCoro::Task<void> loginPassword();

    // Tests run the clock faster; the screen keeps the defaults.
    void setTiming(Timing timing);

    const QTimer& countdownTimer() const { return _countdown.timer(); }
    const QTimer& errorTimer() const { return _error.timer(); }

private:
    void _updateButtonState();
    QCoro::Task<void> runLogin(QString func, Json param, QString requestLine);

    // After the observables they write.
    SmsCountdown _countdown{countdown, isCounting};
    TimedError _error{errorText};
    QList<QMetaObject::Connection> _inputWatch;
};
