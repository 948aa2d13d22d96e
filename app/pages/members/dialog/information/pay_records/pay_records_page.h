#pragma once
// Tab 4 of the member information dialog: the member's payments and
// refunds as cards, scrolling when they do not fit; nothing when there
// are none. A card's "退费" hands its record and the member to `onRefund`.

#include "core/state/bound_controller.h"
#include "pages/members/dialog/information/card_list.h"
#include "pages/members/dialog/information/pay_records/pay_records_controller.h"

#include <QWidget>
#include <functional>

class PayRecordCard;
class QScrollArea;

class PayRecordsPage : public QWidget {
    Q_OBJECT
public:
    using Member = PayRecordsController::Member;
    using Record = PayRecordsController::Record;
    using OnRefund = std::function<void(const Record&, const Member&)>;

    PayRecordsPage(BoundController<PayRecordsController> controller, Member member, OnRefund onRefund,
                   QWidget* parent = nullptr);

    PayRecordsController* controller() const { return _controller; }
    QList<PayRecordCard*> cards() const { return _cards; }
    QScrollArea* scrollArea() const { return _scroll; }

private:
    void redraw();

    Member _member;
    OnRefund _onRefund;
    BoundController<PayRecordsController> _controller;
    QScrollArea* _scroll = nullptr;
    card_list::Parts _list;
    QList<PayRecordCard*> _cards;
};
