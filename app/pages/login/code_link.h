#pragma once
// The link at the right end of a code field: "获取验证码", or the seconds
// left followed by " 秒" while the countdown runs, when it takes no taps.

#include "common/widget/tap_area.h"
#include "pages/login/login_style.h"

class CodeLink : public Tappable {
    Q_OBJECT
public:
    explicit CodeLink(const LoginStyle::CodeLinkLook& look, QWidget* parent = nullptr);

    void setCounting(bool counting, int secondsLeft);
    QString text() const;
    bool isCounting() const { return _counting; }

    // Runs only while no countdown runs.
    std::function<void()> onRequest;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LoginStyle::CodeLinkLook _look;
    bool _counting = false;
    int _secondsLeft = 0;
};
