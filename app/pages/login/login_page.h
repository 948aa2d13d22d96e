#pragma once
// The first screen: the background, the close control and the login card
// with its two modes. It draws the state of `LoginController` and forwards
// the user's input to it.

#include "core/state/bound_controller.h"
#include "pages/login/login_controller.h"

#include <QWidget>

class CodeLink;
class ErrorBox;
class ImageTap;
class LoginButton;
class LoginField;
class LoginModeRow;
class QLabel;
class QStackedWidget;

class LoginPage : public QWidget {
    Q_OBJECT
public:
    // `controller` is the one the route binding put for "/login".
    explicit LoginPage(BoundController<LoginController> controller, QWidget* parent = nullptr);

    LoginController* controller() const { return _controller.get(); }

    // The parts a user meets, for tests and for the window's focus.
    LoginModeRow* modeRow() const { return _modeRow; }
    ErrorBox* errorBox() const { return _errorBox; }
    LoginField* phoneField() const { return _phone; }
    LoginField* passwordField() const { return _password; }
    LoginField* codeField() const { return _code; }
    ImageTap* eyeIcon() const { return _eye; }
    CodeLink* codeLink() const { return _codeLink; }
    QLabel* forgotLink() const { return _forgot; }
    LoginButton* loginButton() const { return _button; }
    ImageTap* closeControl() const { return _close; }
    QWidget* card() const { return _card; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildCard();
    void watchState();
    void showState();
    void pressLogin();
    void submitCode();
    void submitPassword();
    void closeClient();
    void openPasswordReset();

    BoundController<LoginController> _controller;
    ImageTap* _close;
    QWidget* _card;
    QStackedWidget* _header = nullptr;
    LoginModeRow* _modeRow = nullptr;
    ErrorBox* _errorBox = nullptr;
    LoginField* _phone = nullptr;
    QStackedWidget* _forms = nullptr;
    LoginField* _password = nullptr;
    ImageTap* _eye = nullptr;
    QLabel* _forgot = nullptr;
    LoginField* _code = nullptr;
    CodeLink* _codeLink = nullptr;
    LoginButton* _button = nullptr;
};
