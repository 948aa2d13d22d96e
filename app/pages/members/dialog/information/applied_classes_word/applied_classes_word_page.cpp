/*
 * Shows a member's word enrolments as a scrolling column of cards, or an empty view when there are
 * none. The controller holds the list and calls `redraw` when it changes; `redraw` refreshes the
 * cards in place while they still stand for the same enrolments and makes new ones otherwise. The
 * cards reach the controller and the opener's callbacks through one shared `_actions`. The scroll
 * offset lives in the controller too: the page reports it there and puts it back after a reload.
 */
#include "pages/members/dialog/information/applied_classes_word/applied_classes_word_page.h"

#include "common/screen_util.h"
#include "pages/members/dialog/information/applied_classes_word/word_tab_parts.h"
#include "pages/members/dialog/information/applied_classes_word/word_tab_style.h"
#include "pages/members/dialog/information/card_list.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace WordTabStyle;

AppliedClassesWordPage::AppliedClassesWordPage(BoundController<AppliedClassesWordController> controller, Args args,
                                               QWidget* parent)
    : QWidget(parent), _args(std::move(args)), _controller(std::move(controller)) {
    setObjectName(QStringLiteral("AppliedClassesWordPage"));
    _controller->setPageArea(_args.pageArea);
    // Each card gets a pointer to this one struct, so it is filled before the first `redraw` makes
    // cards.
    _actions.controller = _controller.get();
    _actions.context = this;
    _actions.schedule = [this](const Enrolment& enrolment) {
        if (_args.toScheduleClassesWord) _args.toScheduleClassesWord(enrolment, _args.member);
    };
    _actions.edit = [this](const Package& package) {
        if (_args.toEditScheduleClassesWord) _args.toEditScheduleClassesWord(package, _args.member);
    };
    _actions.generateTrain = [this] {
        _controller->getTrainFilterData();
        if (_args.toGenerateTrainWord) _args.toGenerateTrainWord(_args.member);
    };

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _list = card_list::make(kList, this);
    _scroll = _list.scroll;
    outer->addWidget(_scroll);
    _empty = word_tab_parts::empty(kNoInfo, this);
    outer->addWidget(_empty);

    // While the cards are gone for a reload, or a restore waits, the list's
    // movements are the reload's, not the user's.
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!_cards.isEmpty() && !_controller->restoreArmed()) _controller->recordOffset(value);
    });
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &AppliedClassesWordPage::remakeCards);
    // Subscribed before `initMem`, so that a list change it causes is drawn; the `redraw` after it
    // covers the case of no change.
    _controller->enrolments.subscribe(this, [this] { redraw(); });
    _controller->initMem(_args.member);
    redraw();
}

void AppliedClassesWordPage::redraw() {
    const auto& enrolments = _controller->enrolments;
    bool same = enrolments.size() == _cards.size();
    for (qsizetype i = 0; same && i < _cards.size(); ++i) same = _cards[i]->enrolment() == enrolments.at(i);
    // With no enrolments and no cards `same` is true as well; the second test lets that case go
    // on, so that the empty view gets shown.
    if (same && !_cards.isEmpty()) {
        for (WordEnrolmentCard* card : _cards) card->refresh();
        return;
    }
    qDeleteAll(_cards);
    _cards.clear();
    for (const Enrolment& enrolment : enrolments) {
        if (!enrolment) continue;
        auto* card = new WordEnrolmentCard(enrolment, &_actions, _list.body);
        card_list::append(_list, card);
        _cards.append(card);
    }
    const bool any = !_cards.isEmpty();
    _scroll->setVisible(any);
    _empty->setVisible(!any);
    if (any) restoreOffset();
}

void AppliedClassesWordPage::remakeCards() {
    // The cards take their sizes as they are made: new ones, at the offset
    // the list had.
    QPointer<QScrollBar> bar = _scroll->verticalScrollBar();
    const int value = bar->value();
    // With the cards gone `redraw` cannot take its in-place path, and the scroll handler records
    // nothing while the list shrinks.
    qDeleteAll(_cards);
    _cards.clear();
    redraw();
    QTimer::singleShot(0, this, [bar, value] {
        if (bar) bar->setValue(value);
    });
}

void AppliedClassesWordPage::restoreOffset() {
    const std::optional<double> offset = _controller->takeRestore();
    if (!offset) return;
    // Once the new cards are laid out, so that the list is long enough.
    QPointer<QScrollBar> bar = _scroll->verticalScrollBar();
    const int value = qRound(*offset);
    QTimer::singleShot(0, this, [bar, value] {
        if (bar) bar->setValue(value);
    });
}
