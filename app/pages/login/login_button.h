#pragma once
// The login button: "登录" in white, or a white spinner while a login runs.
// Full colour when the inputs of the current mode are valid, dimmed
// otherwise. It takes every press; the page decides what a press does.

#include "common/widget/filled_button.h"
#include "pages/login/login_style.h"

class QVariantAnimation;

// The common filled look in the screen's plain pixels; dimmed when not ready.
FilledButton::Look loginButtonLook(const LoginStyle::ButtonLook& look, bool ready = true);

class LoginButton : public FilledButton {
    Q_OBJECT
public:
    explicit LoginButton(QWidget* parent = nullptr);

    void setReady(bool ready);
    void setLoading(bool loading);
    bool isReady() const { return _ready; }
    bool isLoading() const { return _loading; }
    // The fill as drawn, with its opacity.
    QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _ready = false;
    bool _loading = false;
    QVariantAnimation* _spin;
};
