#pragma once
// The confirm-delete dialog: a white panel with a title, "取消" and "删除".
// It is modal over the whole window: taps outside it are swallowed and do
// not close it. "删除" runs the confirm callback once and then closes; the
// close icon and "取消" only close. `closed` marks the end of the dialog.

#include "common/widget/overlay_entry.h"

#include <QWidget>
#include <functional>

class QPushButton;
class Tappable;

class CustomDialog : public QWidget {
    Q_OBJECT
public:
    // Plain logical pixels.
    static constexpr int kWidth = 750;
    static constexpr int kHeight = 200;
    static constexpr double kRadius = 15;
    static constexpr QRgb kBarrierColor = 0x8A000000;

    CustomDialog(QString title, std::function<void()> onConfirm, QWidget* parent = nullptr);

    QString title() const { return _title; }
    QString message() const { return _message; }

    QPushButton* cancelButton() const { return _cancel; }
    QPushButton* confirmButton() const { return _confirm; }
    QWidget* closeIcon() const;

    void dismiss();

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void confirm();

    QString _title;
    QString _message;
    QString _confirmText = QStringLiteral("删除");
    std::function<void()> _onConfirm;
    QPushButton* _cancel = nullptr;
    QPushButton* _confirm = nullptr;
    Tappable* _close = nullptr;
    bool _done = false;
};

// Opens the dialog over the window of `context`; the returned dialog's
// `closed` signal completes it (it carries no result: act in `onConfirm`).
CustomDialog* showCustomDialog(QWidget* context, std::function<void()> onConfirm, const QString& title);
// The same, handing the dialog's entry to `onEntry` (an overlay slot's
// receiver), for an owner that takes the dialog down when it goes.
CustomDialog* showCustomDialog(QWidget* context, std::function<void()> onConfirm, const QString& title,
                               const std::function<void(OverlayEntry)>& onEntry);
