#pragma once
// The exit confirmation of the home window: "取消" and the close icon call
// `onCancel`, "确定" calls `onConfirm`. Sizes are plain logical pixels.

#include <QWidget>
#include <functional>

class QPushButton;

class HomeExitDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 750;
    static constexpr int kHeight = 200;
    static constexpr int kTopSpace = 60;   // empty room above the panel
    static constexpr double kRadius = 15;
    static constexpr int kCloseSize = 24, kCloseTop = 20, kCloseRight = 27;
    static constexpr int kTitleLeft = 35, kTitleTop = 30, kIconSize = 15, kIconGap = 8;
    static constexpr int kTitleFont = 16;
    static constexpr int kButtonWidth = 100, kButtonHeight = 30, kButtonGap = 20, kButtonMargin = 20;
    static constexpr int kButtonFont = 14;
    static constexpr double kButtonRadius = 4;
    static inline const QString kQuestion = QStringLiteral("确定关闭“Brellin书房管理系统”？");

    HomeExitDialog(std::function<void()> onCancel, std::function<void()> onConfirm, QWidget* parent = nullptr);

    QPushButton* cancelButton() const { return _cancel; }
    QPushButton* confirmButton() const { return _confirm; }
    QWidget* closeIcon() const { return _close; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> _onCancel;
    std::function<void()> _onConfirm;
    QPushButton* _cancel;
    QPushButton* _confirm;
    QWidget* _close;
};
