#pragma once
// The exit confirmation of the home window: "取消" and the close icon call
// `onCancel`, "确定" calls `onConfirm`. Its looks are HomeStyle::kExitDialog;
// a resize of the window lays it out again.

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

class HomeExitDialog : public QWidget {
    Q_OBJECT
public:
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
