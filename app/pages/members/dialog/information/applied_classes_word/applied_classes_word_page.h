#pragma once
// Tab 2 of the member information dialog, "Brellin单词": one card per word
// enrolment of the member, or the empty view. The tab's opener puts a fresh
// controller and hands the tab a share of it; the training dialog opened
// from it takes another share. A reload makes new cards; the tab's own changes of
// view state redraw the cards in place. After a reload the list comes back
// at the offset it had.

#include "core/state/bound_controller.h"
#include "pages/members/dialog/information/card_list.h"
#include "pages/members/dialog/information/applied_classes_word/word_enrolment_card.h"

#include <QWidget>

class QScrollArea;

class AppliedClassesWordPage : public QWidget {
    Q_OBJECT
public:
    using Member = AppliedClassesWordController::Member;
    using Enrolment = AppliedClassesWordController::Enrolment;
    using Package = AppliedClassesWordController::Package;

    struct Args {
        Member member;
        std::function<void(const Enrolment&, const Member&)> toScheduleClassesWord;
        std::function<void(const Package&, const Member&)> toEditScheduleClassesWord;
        std::function<void(const Member&)> toGenerateTrainWord;
        QWidget* pageArea = nullptr;  // where the information dialog shows
    };
    AppliedClassesWordPage(BoundController<AppliedClassesWordController> controller, Args args,
                           QWidget* parent = nullptr);

    AppliedClassesWordController* controller() const { return _controller.get(); }
    QList<WordEnrolmentCard*> cards() const { return _cards; }
    QScrollArea* scrollArea() const { return _scroll; }
    QWidget* emptyView() const { return _empty; }

private:
    void redraw();
    void remakeCards();
    void restoreOffset();

    Args _args;
    BoundController<AppliedClassesWordController> _controller;
    WordTabActions _actions;
    QScrollArea* _scroll = nullptr;
    card_list::Parts _list;
    QWidget* _empty = nullptr;
    QList<WordEnrolmentCard*> _cards;
};
