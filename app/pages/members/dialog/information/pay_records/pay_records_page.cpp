/*
 * Shows the controller's records as a scrolling column of cards. Each change of the list or of the
 * screen scale rebuilds the cards from the list.
 */
#include "pages/members/dialog/information/pay_records/pay_records_page.h"

#include "common/screen_util.h"
#include "pages/members/dialog/information/pay_records/pay_record_card.h"
#include "pages/members/dialog/information/pay_records/pay_records_style.h"
#include "pages/members/dialog/information/card_list.h"

#include <QScrollArea>
#include <QVBoxLayout>

using namespace PayRecordsStyle;

PayRecordsPage::PayRecordsPage(BoundController<PayRecordsController> controller, Member member, OnRefund onRefund,
                               QWidget* parent)
    : QWidget(parent), _member(std::move(member)), _onRefund(std::move(onRefund)),
      _controller(std::move(controller)) {
    setObjectName(QStringLiteral("PayRecordsPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _list = card_list::make(kList, this);
    _scroll = _list.scroll;
    outer->addWidget(_scroll);

    // The cards take their sizes as they are made.
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &PayRecordsPage::redraw);
    // Subscribing comes before the load, so the records it brings are drawn.
    _controller->records.subscribe(this, [this] { redraw(); });
    _controller->initMem(_member);
}

void PayRecordsPage::redraw() {
    if (!_controller) return;
    // The old cards are deleted at once, so pointers taken from cards() earlier do not outlive a
    // redraw.
    qDeleteAll(_cards);
    _cards.clear();
    for (const Record& record : _controller->records) {
        // A null entry gets no card, so a card's index can differ from its record's.
        if (!record) continue;
        // The callback captures its own copy of the record pointer, not a position in the list.
        auto* card = new PayRecordCard(PayRecordTexts::of(*record), [this, record] {
            if (_onRefund) _onRefund(record, _member);
        }, _list.body);
        card_list::append(_list, card);
        _cards.append(card);
    }
}
