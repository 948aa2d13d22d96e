#pragma once
// The class board page: the counts, the signed and the to-be-signed cards
// with their live status, sign-in and sign-out on hover, each card's print
// requests under its print button, and the flash of a card after a sign
// update. Cards are kept while their records are: a live-status refresh
// redraws them in place, and a card keeps its own hover. It draws the board's controller it
// receives; its page entry binds that controller to the page's lifetime.
// Leaving the page closes what it opened.

#include "core/state/bound_controller.h"
#include "data/model/member_sign_list_model.h"
#include "pages/course_detail/course_detail_controller.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class CourseDetailCard;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QScrollArea;
class QVariantAnimation;

class CourseDetailPage : public QWidget {
    Q_OBJECT
public:
    explicit CourseDetailPage(BoundController<CourseDetailController> controller, QWidget* parent = nullptr);
    ~CourseDetailPage() override;

    CourseDetailController* controller() const { return _controller.get(); }
    // The cards of a list (tag 0 signed, 1 to be signed), in order.
    QList<CourseDetailCard*> cards(int tag) const;
    CourseDetailCard* cardOf(qint64 memberId) const;
    QLabel* signHeading() const { return _signHeading; }
    QLabel* waitHeading() const { return _waitHeading; }
    QString countsText() const;
    // The flash's strength, 0 (none) to 1.
    double flashValue() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using SignPtr = model::Ptr<model::member_sign_list_model::Sign>;
    void applySizes();
    void syncCards(int tag);
    void layoutCards();
    void refreshCounts();
    bool isHighlighted(const SignPtr& sign, int tag) const;
    void startFlashIfDue();
    void startAnimation();
    void onFlashFinished();
    void togglePrintDialog(const SignPtr& sign, int tag);
    void openDetail(const SignPtr& sign, int tag);
    QColor tintOf(const SignPtr& sign, int tag) const;

    // Guarded: the registry may end the controller before the page goes.
    BoundController<CourseDetailController> _controller;
    QVBoxLayout* _column;
    QHBoxLayout* _header;
    QLabel* _title;
    QLabel* _counts;
    QScrollArea* _scroll;
    QWidget* _content;
    QLabel* _signHeading;
    QLabel* _waitHeading;
    QList<CourseDetailCard*> _cards[2];
    QVariantAnimation* _animationController;
    bool _disposing = false;
};
