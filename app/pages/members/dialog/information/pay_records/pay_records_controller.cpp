/*
 * Holds the tab's member and record list; initMem() and refreshData() share one LatestCall for
 * loading.
 */
#include "pages/members/dialog/information/pay_records/pay_records_controller.h"

#include "pages/members/dialog/information/member_records_load.h"

using model::pay_records_model::PayRecordsModelData;

PayRecordsController::PayRecordsController(QObject* parent)
    : Controller(parent), _load(new LatestCall(QStringLiteral("memberOrderList"), this)) {}

void PayRecordsController::initMem(Member shown) {
    // The member must be in place first, since the load takes it.
    member = std::move(shown);
    refreshData();
}

void PayRecordsController::refreshData() {
    member_records::load<PayRecordsModelData>(_load, member, records);
}
