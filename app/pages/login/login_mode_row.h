#pragma once
// The two login modes side by side: "密码登录" | "验证码登录". The current
// one is larger, blue and underlined; a tap on a title picks its mode.

#include <QWidget>
#include <functional>

class ModeTitle;

class LoginModeRow : public QWidget {
    Q_OBJECT
public:
    explicit LoginModeRow(QWidget* parent = nullptr);

    void setMode(int mode);
    int mode() const { return _mode; }
    ModeTitle* title(int mode) const;

    std::function<void(int mode)> onPick;

private:
    int _mode = 0;
    ModeTitle* _titles[2];
};

class ModeTitle : public QWidget {
    Q_OBJECT
public:
    ModeTitle(QString text, QWidget* parent = nullptr);
    void setActive(bool active);
    bool isActive() const { return _active; }
    QString text() const { return _text; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QFont font() const;

    QString _text;
    bool _active = false;
};
