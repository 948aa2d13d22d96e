#pragma once
// One member's card on the class board: name, trial tag, print button,
// status bar, sign times and badge, the flash tint, and the sign button
// while the mouse is over it. It draws its record; the page decides what a
// tap does.

#include "data/model/member_sign_list_model.h"

#include <QWidget>
#include <functional>

class Tappable;

class CourseDetailCard : public QWidget {
    Q_OBJECT
public:
    using SignPtr = model::Ptr<model::member_sign_list_model::Sign>;
    struct Args {
        SignPtr sign;
        int tag = 0;
        std::function<QColor()> tint;  // the flash tint; transparent when none
        std::function<void()> onSign;
        std::function<void()> onPrint;
        std::function<void()> onDetail;
    };
    explicit CourseDetailCard(Args args, QWidget* parent = nullptr);

    const SignPtr& sign() const { return _args.sign; }
    int tag() const { return _args.tag; }
    Tappable* printButton() const { return _print; }
    Tappable* signButton() const { return _signButton; }
    // Redraws from the record (live status, print button) and the hover.
    void refresh();
    QString statusText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applySizes();
    void place();
    Args _args;
    Tappable* _print;
    Tappable* _signButton;
    bool _hovered = false;
};
