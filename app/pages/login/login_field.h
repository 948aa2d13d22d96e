#pragma once
// A one-line text field of the login screens: a filled, outlined box with
// an optional icon before the text and a control after it. It edits a text
// holder of its owner's state and reports the Enter key.

#include "core/state/observable.h"
#include "pages/login/login_style.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;

class LoginField : public QWidget {
    Q_OBJECT
public:
    LoginField(const LoginStyle::FieldLook& look, const QString& hint, int maxLength, QWidget* parent = nullptr);

    // Keeps the field and `holder` equal both ways while the field lives.
    void bind(Observable<QString>& holder);
    void setLeadingIcon(const QString& assetPath);
    // Placed at the right end, inside the outline.
    void setTrailing(QWidget* control);
    // Masks the text with "•".
    void setMasked(bool masked);

    QLineEdit* edit() const { return _edit; }

Q_SIGNALS:
    void submitted();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LoginStyle::FieldLook _look;
    QHBoxLayout* _layout;
    QLabel* _leading = nullptr;
    QLineEdit* _edit;
};
