#include "pages/members/dialog/information/dynamics/dynamics_page_controller.h"

#include "core/base/network/agent.h"
#include "core/base/utils/debug_line.h"
#include "pages/members/dialog/information/member_records_load.h"

using model::dynamics_model::DynamicsResponse;

DynamicsPageController::DynamicsPageController(QObject* parent)
    : Controller(parent), _load(new LatestCall(QStringLiteral("followUpGet"), this)) {}

void DynamicsPageController::initMem(Member shown) {
    member = std::move(shown);
    if (member && member->staffId) {
        for (int i = 0; i < staffs.size(); ++i)
            if (staffs[i] && staffs[i]->id == member->staffId) {
                staffIndex = i;
                break;
            }
    }
    refreshDynamics();
}

void DynamicsPageController::refreshDynamics() {
    member_records::load<DynamicsResponse>(_load, member, records);
}

void DynamicsPageController::addDynamics() {
    const QString content = contentController.text();
    if (content.isEmpty()) return;
    const int index = staffIndex();
    const Staff staff = index >= 0 ? staffs.value(index) : nullptr;
    const Json param{{"id", member && member->id ? *member->id : 0},
                     {"staff_id", staff && staff->id ? Json(*staff->id) : Json()},
                     {"content", content.toStdString()}};
    agent().call(QStringLiteral("followUpAdd"), param, this, [this, param, content](const QString&, const Json& outcome) {
        debugLine(QStringLiteral("接口数据："), outcome);
        if (!isErrorOutcome(outcome)) {
            // The field empties of what was sent; a next record typed while
            // this one was out stays.
            if (contentController.text() == content) contentController.clear();
            refreshDynamics();
            if (afterAdd) afterAdd();
        }
        debugLine(QStringLiteral("请求数据："), param);
    });
}

QString DynamicsPageController::getStaffDefName() const {
    const int index = staffIndex();
    if (index < 0) return kNoStaff;
    const Staff staff = staffs.value(index);
    // An empty name is no name: the field would be blank.
    return staff && staff->name && !staff->name->isEmpty() ? *staff->name : kNoStaff;
}
