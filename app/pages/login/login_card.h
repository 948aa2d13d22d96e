#pragma once
// The translucent white card the login form sits on, with its soft shadow.

#include <QWidget>

class LoginCard : public QWidget {
    Q_OBJECT
public:
    explicit LoginCard(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
