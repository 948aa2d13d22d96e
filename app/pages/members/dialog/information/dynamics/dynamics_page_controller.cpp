/*
 * Keeps the state behind the follow-ups form and list, and talks to the service for both. initMem
 * picks the follower and loads the records; addDynamics sends a new one and, after a success while
 * its tab still shows, loads them again. Its reply has two handlers, one for a tab that shows and
 * one for a tab that has gone, and the second works only on copies because the controller may be
 * gone as well. staffs must be filled before initMem.
 */
#include "pages/members/dialog/information/dynamics/dynamics_page_controller.h"

#include "common/widget/opening.h"
#include "core/base/network/agent.h"
#include "core/base/utils/debug_line.h"
#include "pages/members/dialog/information/member_records_load.h"
#include "pages/members/provider/common_member_detail_show.h"
#include "pages/members/provider/member_dialog_manager.h"

using model::dynamics_model::DynamicsResponse;

DynamicsPageController::DynamicsPageController(QObject* parent)
    : Controller(parent), _load(new LatestCall(QStringLiteral("followUpGet"), this)) {}

void DynamicsPageController::initMem(Member shown) {
    member = std::move(shown);
    // A member with staffId 7 and staff ids 4, 7, 9 gives staffIndex 1; without a match the index
    // keeps its value, -1 at the start.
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

void DynamicsPageController::addDynamics(QWidget* tab) {
    const QString content = contentController.text();
    if (content.isEmpty()) return;
    const int index = staffIndex();
    const Staff staff = index >= 0 ? staffs.value(index) : nullptr;
    // Without a chosen follower staff_id is sent as JSON null, and without a member id the id is
    // 0.
    const Json param{{"id", member && member->id ? *member->id : 0},
                     {"staff_id", staff && staff->id ? Json(*staff->id) : Json()},
                     {"content", content.toStdString()}};
    // The tab's opening, kept by the page area so that its late part runs
    // after the panel closed.
    Opening* shown = Opening::whileShown(tab, nullptr, pageArea ? pageArea.data() : static_cast<QObject*>(this));
    agent().call(QStringLiteral("followUpAdd"), param, shown,
                 Opening::reply<const QString&, const Json&>(
                     shown,
                     [this, param, content, shown](const QString&, const Json& outcome) {
                         debugLine(QStringLiteral("接口数据："), outcome);
                         if (!isErrorOutcome(outcome)) {
                             // The field empties of what was sent; a next record typed while
                             // this one was out stays.
                             if (contentController.text() == content) contentController.clear();
                             refreshDynamics();
                             if (afterAdd) afterAdd();
                         }
                         debugLine(QStringLiteral("请求数据："), param);
                         // deleteLater waits for the event loop, so shown outlives the handler
                         // that is still running.
                         shown->deleteLater();
                     },
                     [param, afterAdd = afterAdd, area = pageArea, shown, member = member](const QString&,
                                                                                           const Json& outcome) {
                         debugLine(QStringLiteral("接口数据："), outcome);
                         if (isErrorOutcome(outcome)) {
                             // A missing errmsg, or one that is not a string, ends as an empty
                             // text instead of an exception from get.
                             const Json text = outcome.value("errmsg", Json());
                             MemberDialogManager::instance().showLateToast(
                                 false, text.is_string() ? QString::fromStdString(text.get<std::string>()) : QString(),
                                 area);
                         } else {
                             // A panel opened again on this member's
                             // follow-ups shows the record; the list its
                             // member's row is in shows the follow-up.
                             CommonMemberDetailShow::reloadShownTab(member, area, CommonMemberDetailShow::kFollowUpsTab);
                             if (afterAdd) afterAdd();
                         }
                         debugLine(QStringLiteral("请求数据："), param);
                         shown->deleteLater();
                     }));
}

// An index below 0 or past the end of the list, a null entry and a missing name all give kNoStaff,
// which the follower field then shows as its first text.
QString DynamicsPageController::getStaffDefName() const {
    const int index = staffIndex();
    if (index < 0) return kNoStaff;
    const Staff staff = staffs.value(index);
    // An empty name is no name: the field would be blank.
    return staff && staff->name && !staff->name->isEmpty() ? *staff->name : kNoStaff;
}
