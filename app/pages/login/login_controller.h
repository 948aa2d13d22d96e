#pragma once
// The state of the login screen and its three service calls: an SMS code
// request, the code login and the password login. A successful login
// replaces every route with "/home" and hands over the user.

#include "core/base/json.h"
#include "core/state/controller.h"
#include "core/state/observable.h"
#include "pages/login/login_form.h"

#include <QCoroFwd>

class LoginController : public Controller {
    Q_OBJECT
public:
    static constexpr int kPasswordMode = 0;
    static constexpr int kCodeMode = 1;
    static constexpr int kCountdownSeconds = SmsCountdown::kSeconds;

    using Timing = LoginFormTiming;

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

    const QTimer& countdownTimer() const { return _form.countdownTimer(); }
    const QTimer& errorTimer() const { return _form.errorTimer(); }

private:
    QCoro::Task<void> runLogin(QString func, Json param, QString requestLine);

    // After the observables it writes.
    LoginForm _form{LoginForm::fieldsOf(*this)};
};
