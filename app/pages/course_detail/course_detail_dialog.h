#pragma once
// One member's class day at the right edge of the board: who the member
// is, today's mistakes and study time, the booking, learning and sign
// records, the way to the member's home, and arrows that step through the
// board's members. The data lives in the board's controller; the dialog
// keeps only its position in the board's member list.

#include "common/page_looks.h"
#include "core/state/observable.h"
#include "data/model/member_sign_detail_model.h"

#include <QWidget>
#include <functional>

class CourseDetailController;
class PanelTitleBar;
class QHBoxLayout;
class QVBoxLayout;
class Tappable;

class CourseDetailDialog : public QWidget {
    Q_OBJECT
public:
    using Member = model::member_sign_detail_model::Member;
    struct Args {
        // The board's controller, whose state the dialog draws and changes.
        CourseDetailController* controller = nullptr;
        qint64 memberId = 0;
        std::function<void()> onBack;
        std::function<void(const Member&)> onMemberHome;
    };
    static constexpr design::W kWidth = PageLooks::kSidePanel.width;

    explicit CourseDetailDialog(Args args, QWidget* parent = nullptr);

    Observable<int> currentIndex{0};
    void chargeIsAllow();
    void toNextIndexMember();
    void toPreIndexMember();

    QString titleText() const;
    QStringList shownTexts() const;  // every text of the body, in order
    Tappable* backButton() const;
    Tappable* memberHomeLink() const { return _home; }
    Tappable* previousArrow() const { return _previous; }
    Tappable* nextArrow() const { return _next; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applySizes();
    void drawArrows();
    void queueRebuild();
    void step(int delta);
    void rebuildBody();
    Args _args;
    CourseDetailController* _controller;
    PanelTitleBar* _titleBar;
    Tappable* _home = nullptr;
    QWidget* _body;
    QVBoxLayout* _bodyLayout;
    QHBoxLayout* _bottom;
    Tappable* _previous;
    Tappable* _next;
    bool _rebuildQueued = false;
};
