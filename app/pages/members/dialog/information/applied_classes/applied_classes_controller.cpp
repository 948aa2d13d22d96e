#include "pages/members/dialog/information/applied_classes/applied_classes_controller.h"

#include "core/base/network/agent.h"
#include "pages/members/dialog/information/free_name_call.h"

using model::applied_classes_model::AppliedClassesModelData;

AppliedClassesController::AppliedClassesController(QObject* parent)
    : Controller(parent), _load(new FreeNameCall(QStringLiteral("memberEnrollList"), this)) {}

void AppliedClassesController::initMem(Member shown) {
    member = std::move(shown);
    refreshData();
}

void AppliedClassesController::refreshData() {
    const qint64 id = member && member->id ? *member->id : 0;
    _load->send(Json{{"id", id}}, [this](const Json& outcome) {
        if (isErrorOutcome(outcome)) return;
        try {
            appliedClassesList.assign(AppliedClassesModelData::fromJson(outcome).list);
        } catch (const std::exception&) {
            // A reply of another shape changes nothing, like an error.
        }
    });
}
