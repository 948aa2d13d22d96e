#include "pages/members/dialog/information/dynamics/dynamics_page_controller.h"

#include "core/base/network/agent.h"
#include "core/base/utils/debug_line.h"
#include "core/state/controller_registry.h"
#include "pages/members/dialog/information/free_name_call.h"
#include "pages/members/members_controller.h"

#include <QPointer>

using model::dynamics_model::DynamicsResponse;

DynamicsPageController::DynamicsPageController(QObject* parent)
    : Controller(parent), _load(new FreeNameCall(QStringLiteral("followUpGet"), this)) {}

void DynamicsPageController::onInit() {
    const MembersController* members = registry().find<MembersController>();
    const auto& data = members ? members->membersData() : std::optional<model::members::MembersData>();
    if (data && data->staffs) staffs = *data->staffs;
}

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
    const qint64 id = member && member->id ? *member->id : 0;
    _load->send(Json{{"id", id}}, [this](const Json& outcome) {
        if (isErrorOutcome(outcome)) return;
        try {
            records.assign(DynamicsResponse::fromJson(outcome).list);
        } catch (const std::exception&) {
            // A reply of another shape changes nothing, like an error.
        }
    });
}

void DynamicsPageController::addDynamics() {
    const QString content = contentController.text();
    if (content.isEmpty()) return;
    const int index = staffIndex();
    const Staff staff = index >= 0 ? staffs.value(index) : nullptr;
    const Json param{{"id", member && member->id ? *member->id : 0},
                     {"staff_id", staff && staff->id ? Json(*staff->id) : Json()},
                     {"content", content.toStdString()}};
    agent().call(QStringLiteral("followUpAdd"), param, this, [this, param](const QString&, const Json& outcome) {
        debugLine(QStringLiteral("接口数据："), outcome);
        if (!isErrorOutcome(outcome)) {
            contentController.clear();
            refreshDynamics();
            if (auto* members = registry().find<MembersController>()) members->loadData();
        }
        debugLine(QStringLiteral("请求数据："), param);
    });
}

QString DynamicsPageController::getStaffDefName() const {
    const int index = staffIndex();
    if (index < 0) return kNoStaff;
    const Staff staff = staffs.value(index);
    return staff && staff->name ? *staff->name : kNoStaff;
}
