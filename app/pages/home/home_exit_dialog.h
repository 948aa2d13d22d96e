#pragma once
// The exit confirmation of the home window: "取消" and the close icon call
// `onCancel`, "确定" calls `onConfirm`. The panel, the room above it, the
// buttons and their texts scale with the window; the close icon, the
// question row, the insets and the radii are plain logical pixels. A
// resize of the window lays it out again.

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

class HomeExitDialog : public QWidget {
    Q_OBJECT
public:
    // Design pixels, scaled as noted.
    static constexpr double kWidth = 750;         // w
    static constexpr double kHeight = 200;        // h
    static constexpr double kTopSpace = 60;       // h, empty room above the panel
    static constexpr double kButtonWidth = 100;   // h (the height factor, also for this width)
    static constexpr double kButtonHeight = 30;   // w (the width factor, also for this height)
    static constexpr double kButtonFont = 14;     // sp
    // Plain logical pixels.
    static constexpr double kRadius = 15;
    static constexpr int kCloseSize = 24, kCloseTop = 20, kCloseRight = 27;
    static constexpr int kTitleLeft = 35, kTitleTop = 30, kIconSize = 15, kIconGap = 8;
    static constexpr int kTitleFont = 16;
    static constexpr int kButtonGap = 20, kButtonMargin = 20;
    static constexpr double kButtonRadius = 4;
    static inline const QString kQuestion = QStringLiteral("确定关闭“Brellin书房管理系统”？");

    HomeExitDialog(std::function<void()> onCancel, std::function<void()> onConfirm, QWidget* parent = nullptr);

    QPushButton* cancelButton() const { return _cancel; }
    QPushButton* confirmButton() const { return _confirm; }
    QWidget* closeIcon() const { return _close; }
    QLabel* question() const { return _question; }
    // The white panel inside the dialog, below the empty room.
    QRect panelRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applySizes();

    std::function<void()> _onCancel;
    std::function<void()> _onConfirm;
    QPushButton* _cancel;
    QPushButton* _confirm;
    QWidget* _close;
    QLabel* _icon;
    QLabel* _question;
};
