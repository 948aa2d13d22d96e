#include "pages/members/dialog/information/pay_records/pay_records_page.h"

#include "common/screen_util.h"
#include "pages/members/dialog/information/pay_records/pay_record_card.h"
#include "pages/members/dialog/information/pay_records/pay_records_style.h"
#include "pages/members/dialog/information/record_scroll.h"
#include "pages/members/dialog/information/tab_controller.h"

#include <QScrollArea>
#include <QVBoxLayout>

using namespace PayRecordsStyle;

PayRecordsPage::PayRecordsPage(Member member, OnRefund onRefund, QWidget* parent)
    : QWidget(parent), _member(std::move(member)), _onRefund(std::move(onRefund)),
      _controller(tab_controller::fresh<PayRecordsController>()) {
    setObjectName(QStringLiteral("PayRecordsPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _list = new QWidget;
    _column = new QVBoxLayout(_list);
    _column->setContentsMargins(su::wi(kMarginX), su::hi(kMarginY), su::wi(kMarginX), su::hi(kMarginY));
    _column->setSpacing(su::hi(kCardGap));
    _column->addStretch(1);
    _scroll = record_scroll::make(_list, this);
    outer->addWidget(_scroll);

    _controller->records.subscribe(this, [this] { redraw(); });
    _controller->initMem(_member);
}

PayRecordsPage::~PayRecordsPage() { tab_controller::release(_controller); }

void PayRecordsPage::redraw() {
    if (!_controller) return;
    qDeleteAll(_cards);
    _cards.clear();
    for (const Record& record : _controller->records) {
        if (!record) continue;
        auto* card = new PayRecordCard(PayRecordTexts::of(*record), [this, record] {
            if (_onRefund) _onRefund(record, _member);
        }, _list);
        _column->insertWidget(_column->count() - 1, card);
        _cards.append(card);
    }
}
