/*
 * Keeps the member and has the shared record loader fill the enrolment list through one
 * LatestCall.
 */
#include "pages/members/dialog/information/applied_classes/applied_classes_controller.h"

#include "pages/members/dialog/information/member_records_load.h"

using model::applied_classes_model::AppliedClassesModelData;

AppliedClassesController::AppliedClassesController(QObject* parent)
    : Controller(parent), _load(new LatestCall(QStringLiteral("memberEnrollList"), this)) {}

void AppliedClassesController::initMem(Member shown) {
    // The member is stored first because refreshData() reads it; calling refreshData() alone
    // reloads for the same member.
    member = std::move(shown);
    refreshData();
}

void AppliedClassesController::refreshData() {
    member_records::load<AppliedClassesModelData>(_load, member, appliedClassesList);
}
