#include "pages/members/dialog/information/pay_records/pay_records_controller.h"

#include "core/base/network/agent.h"
#include "pages/members/dialog/information/free_name_call.h"

using model::pay_records_model::PayRecordsModelData;

PayRecordsController::PayRecordsController(QObject* parent)
    : Controller(parent), _load(new FreeNameCall(QStringLiteral("memberOrderList"), this)) {}

void PayRecordsController::initMem(Member shown) {
    member = std::move(shown);
    refreshData();
}

void PayRecordsController::refreshData() {
    const qint64 id = member && member->id ? *member->id : 0;
    _load->send(Json{{"id", id}}, [this](const Json& outcome) {
        if (isErrorOutcome(outcome)) return;
        try {
            records.assign(PayRecordsModelData::fromJson(outcome).list);
        } catch (const std::exception&) {
            // A reply of another shape changes nothing, like an error.
        }
    });
}
