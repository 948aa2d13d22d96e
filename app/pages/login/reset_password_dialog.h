#pragma once
// The password reset dialog: phone number, new password and SMS code, and
// the call that sets the new password. It lies in the middle of the window
// over a barrier that swallows taps; only its close icon and a successful
// reset close it.

#include <QWidget>
#include <functional>

class CodeLink;
class ErrorBox;
class ImageTap;
class LoginField;
class QLabel;
class QPushButton;
class QStackedWidget;
class ResetPasswordDialogState;

class ResetPasswordDialog : public QWidget {
    Q_OBJECT
public:
    ResetPasswordDialog(QString title, QString buttonText, int width, int height, QWidget* parent = nullptr);
    ~ResetPasswordDialog() override;

    const QString title;
    const QString buttonText;
    const int panelWidth;
    const int panelHeight;

    ResetPasswordDialogState* state() const { return _state; }
    QLabel* titleLabel() const { return _title; }
    ErrorBox* errorBox() const { return _errorBox; }
    LoginField* phoneField() const { return _phone; }
    LoginField* passwordField() const { return _password; }
    LoginField* codeField() const { return _code; }
    ImageTap* eyeIcon() const { return _eye; }
    CodeLink* codeLink() const { return _codeLink; }
    QPushButton* confirmButton() const { return _confirm; }
    ImageTap* closeIcon() const { return _close; }

Q_SIGNALS:
    // The service took the new password.
    void passwordReset();
    // The dialog is done, whichever way; it carries no value.
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* labelledRow(const QString& label, LoginField* field);
    void showState();
    void submit();
    void finish();

    ResetPasswordDialogState* _state;
    QStackedWidget* _titleLine;
    QLabel* _title;
    ErrorBox* _errorBox;
    LoginField* _phone;
    LoginField* _password;
    ImageTap* _eye;
    LoginField* _code;
    CodeLink* _codeLink;
    QPushButton* _confirm;
    ImageTap* _close;
    bool _finished = false;
};

// Opens the dialog over the window of `context` ("重置密码", "确定",
// 750 x 390). After a successful reset it closes and the toast
// "密码重置成功，请重新登录" shows over that window.
ResetPasswordDialog* showResetPasswordDialog(QWidget* context);
