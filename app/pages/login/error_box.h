#pragma once
// The inline error: a light red box with the error icon and the text in
// red, cut with an ellipsis after its last allowed line.

#include "pages/login/login_style.h"

#include <QWidget>

class ErrorBox : public QWidget {
    Q_OBJECT
public:
    explicit ErrorBox(const LoginStyle::ErrorBoxLook& look, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return _text; }
    // The lines as drawn.
    QStringList shownLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const;

    LoginStyle::ErrorBoxLook _look;
    QString _text;
};
