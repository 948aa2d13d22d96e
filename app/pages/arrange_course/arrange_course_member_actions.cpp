/*
 * Runs a chain of dialogs around one member: fetch, information panel, action dialog, result
 * toast, then the panel again. A small Flow value is copied into every callback, so each step
 * still knows its page, controllers and member after the function that started it has returned.
 * Coming back to the panel goes through showMemberDetailsDialog again, so it shows data fetched
 * after the action. Edits and refunds leave the list reload to the controller, while lesson
 * scheduling and joining a class ask for it here.
 */
#include "pages/arrange_course/arrange_course_member_actions.h"

#include "core/state/controller_registry.h"
#include "pages/arrange_course/arrange_course_controller.h"
#include "pages/members/members_controller.h"
#include "pages/members/provider/member_dialog_manager.h"

namespace {
using Member = MemberDialog::Member;

// The manager is one shared instance, which is why a callback can dismiss by tag a dialog that
// another function opened.
MemberDialogManager& stack() { return MemberDialogManager::instance(); }

// What every step of the flow carries: the page it runs over, the page's
// controller, the members controller whose lists the forms offer, and the
// member's id.
struct Flow {
    // The three pointers are guarded because Flow owns none of these objects and its copies wait
    // in callbacks that may run after one of them was deleted.
    QPointer<QWidget> page;
    QPointer<ArrangeCourseController> controller;
    QPointer<MembersController> members;
    // Starts as the id the caller asked for; flowFor replaces it with the id of the member at
    // hand.
    qint64 memberId = 0;

    // A toast outlives the page by up to a second; nothing reopens over a
    // page that went away or is no longer shown.
    bool live() const { return page && page->isVisible(); }
    // Fetches the member anew instead of reusing the old object, so a change just saved shows in
    // the panel. No tab means the first one.
    void reopen(std::optional<int> tab) const {
        if (live()) ArrangeCourseMemberActions::showMemberDetailsDialog(page, controller, memberId, tab);
    }
    // Loads the controller's current page with its current filters. A page that is merely hidden
    // is skipped too, not only a deleted one.
    void reload() const {
        if (live() && controller) controller->loadData();
    }
    // A failure over the dialog, which stays open for another try.
    void failed(const QString& message) const {
        // Needs the page to exist but, unlike reopen, not to be visible.
        if (page) stack().showResultDialog(page, message, {.showSuccess = false});
    }
};

QString nameOf(const Member& member) { return member ? member->name.value_or(QString()) : QString(); }

// Works on its own copy, so the flow held by the panel's callbacks stays as it was. A member
// without an id keeps the id already there: a flow for 7 stays at 7, and becomes 9 only if the
// member carries 9.
Flow flowFor(Flow flow, const Member& member) {
    if (member && member->id) flow.memberId = *member->id;
    return flow;
}

// Closes the panel before opening the enrolment dialog. The first callback closes that dialog by
// its tag and opens the tab it is handed; the second returns to the tab that was showing when the
// user left, so leaving from tab 4 comes back to tab 4.
void toApply(const Flow& flow, const Member& member, int shownTab) {
    if (!flow.page || !member) return;
    stack().dismissAllMemberDialog();
    // The enrolment panel shows its own success toast.
    stack().showApplyClassesDialog(
        flow.page, flow.members, member,
        [flow](int tab) {
            stack().dismissDialog(MemberDialog::applyClassesDialogTag);
            flow.reopen(tab);
        },
        [flow, shownTab] { flow.reopen(shownTab); });
}

// The form replaces the panel, and both ways of leaving it lead back to the panel's first tab. The
// save goes through the controller, which reloads the list itself, so no reload is asked for here.
void toEditMem(const Flow& flow, const Member& member) {
    if (!flow.page || !member) return;
    const auto reopen = [flow] { flow.reopen(std::nullopt); };
    stack().dismissAllMemberDialog();
    // The form closes itself right after its confirm, which brings the panel
    // back at once; the save's answer brings it back again with its toast.
    stack().showAddOrEditMemberDialog(
        flow.page, flow.members,
        [flow](const AddMemberValues& v) {
            // The form can outlast the controller; without one there is nothing to send the save
            // through.
            if (!flow.controller) return;
            flow.controller->toAddOrEditMember(
                v.name, v.mobile, v.gender, v.school, v.birthday, v.grade, v.intend, v.staff, v.source, v.note,
                v.member,
                {
                    .onSuccess =
                        [flow] {
                            // The answer may come after the user has moved to another page, where
                            // neither the toast nor the panel should appear.
                            if (!flow.live()) return;
                            stack().showResultDialog(flow.page, QStringLiteral("保存成功"));
                            flow.reopen(std::nullopt);
                        },
                    .onError =
                        [flow](const QString& message) {
                            // The form has already closed by now, so after the message the panel
                            // is reopened rather than left to a retry in the form.
                            if (!flow.live()) return;
                            flow.failed(message);
                            flow.reopen(std::nullopt);
                        },
                });
        },
        {.member = member, .onBackClick = reopen, .onBackgroundClick = reopen});
}

// Opens the refund form for one payment record. Leaving it, or a finished refund, leads back to
// the payment records tab; a failed one only shows its message and keeps the form open.
void toPayRefund(const Flow& flow, const MemberDialog::PayRecord& record, const Member& member) {
    if (!flow.page) return;
    const auto reopen = [flow] { flow.reopen(ArrangeCourseMemberActions::kPayRecordsTab); };
    stack().showRefundDialog(
        flow.page, flow.members, member, reopen, reopen,
        [flow](qint64 id, const QString& money, const QString& channel, qint64 staffId, const QString& note) {
            if (!flow.controller) return;
            flow.controller->refundMoney(
                id, money, channel, staffId, note,
                {
                    .onSuccess =
                        [flow] {
                            if (!flow.page) return;
                            stack().dismissDialog(MemberDialog::refundDialogTag);
                            // The panel waits for the toast to go, and the list is not reloaded
                            // here because refundMoney does that on success.
                            stack().showResultDialog(flow.page, QStringLiteral("退费成功"),
                                                     {.dismissListener = [flow] {
                                                         flow.reopen(ArrangeCourseMemberActions::kPayRecordsTab);
                                                     }});
                        },
                    .onError = [flow](const QString& message) { flow.failed(message); },
                });
        },
        record);
}

// Schedules lessons for one enrolment. The dialog reports its outcome directly rather than through
// the controller, so the reload after a success has to be started here, together with the return
// to the courses tab.
void toScheduleClasses(const Flow& flow, const MemberDialog::AppliedClass& appliedClass, const Member& member) {
    if (!flow.page) return;
    const auto reopen = [flow] { flow.reopen(ArrangeCourseMemberActions::kCoursesTab); };
    stack().showScheduleClassesDialog(
        appliedClass, flow.page, nameOf(member),
        [flow](bool ok, const QString& message) {
            if (!ok) return flow.failed(message);
            if (!flow.page) return;
            // The dialog is closed only on success; after a failure the early return above leaves
            // it open with what was entered.
            stack().dismissDialog(MemberDialog::scheduleClassesTag);
            stack().showResultDialog(flow.page, QStringLiteral("排课成功"), {.dismissListener = [flow] {
                                         flow.reopen(ArrangeCourseMemberActions::kCoursesTab);
                                         flow.reload();
                                     }});
        },
        {.onBackClick = reopen, .onBackgroundClick = reopen});
}

// The word-plan dialogs: a success closes the dialog and comes back on the
// word tab when its toast is gone; the list does not change.
MemberDialog::OnResult wordPlanResult(const Flow& flow, const QString& successText) {
    // Both arguments are captured by value, since the result arrives after this function and its
    // caller have returned.
    return [flow, successText](bool ok, const QString& message) {
        if (!ok) return flow.failed(message);
        if (!flow.page) return;
        stack().dismissDialog(MemberDialog::scheduleClassesWordTag);
        stack().showResultDialog(flow.page, successText, {.dismissListener = [flow] {
                                     flow.reopen(ArrangeCourseMemberActions::kWordTab);
                                 }});
    };
}

void toScheduleClassesWord(const Flow& flow, const MemberDialog::WordEnrolment& enrolment, const Member& member) {
    if (!flow.page) return;
    const auto reopen = [flow] { flow.reopen(ArrangeCourseMemberActions::kWordTab); };
    stack().showScheduleClassesWordDialog(flow.page, nameOf(member), reopen, reopen,
                                          wordPlanResult(flow, QStringLiteral("排课成功")), enrolment);
}

void toEditScheduleClassesWord(const Flow& flow, const MemberDialog::PlanPackage& package, const Member& member) {
    if (!flow.page) return;
    const auto reopen = [flow] { flow.reopen(ArrangeCourseMemberActions::kWordTab); };
    stack().showEditScheduleClassesWordDialog(flow.page, nameOf(member), reopen, reopen,
                                              wordPlanResult(flow, QStringLiteral("修改学习计划成功")), package);
}

// The special training, the same way: "已生成", then the word tab.
void toGenerateTrainWord(const Flow& flow) {
    if (!flow.page) return;
    const auto reopen = [flow] { flow.reopen(ArrangeCourseMemberActions::kWordTab); };
    stack().showGenerateTrainDialog(flow.page, reopen, reopen, [flow](bool ok, const QString& message) {
        if (!ok) return flow.failed(message);
        if (!flow.page) return;
        stack().dismissDialog(MemberDialog::generateTrainWordTag);
        stack().showResultDialog(flow.page, QStringLiteral("已生成"), {.dismissListener = [flow] {
                                     flow.reopen(ArrangeCourseMemberActions::kWordTab);
                                 }});
    });
}

// Only this page offers the join: a success comes back on the double-teacher
// tab when its toast is gone and reloads the list.
void toDTJoinClasses(const Flow& flow) {
    if (!flow.page) return;
    const auto reopen = [flow] { flow.reopen(ArrangeCourseMemberActions::kDoubleTeacherTab); };
    stack().showDTJoinClassesDialog(flow.page, reopen, reopen, [flow](bool ok, const QString& message) {
        if (!ok) return flow.failed(message);
        if (!flow.page) return;
        stack().dismissDialog(MemberDialog::dtJoinClassesTag);
        stack().showResultDialog(flow.page, QStringLiteral("加入班级成功"), {.dismissListener = [flow] {
                                     flow.reopen(ArrangeCourseMemberActions::kDoubleTeacherTab);
                                     flow.reload();
                                 }});
    });
}

// Connects each action of the panel to its step. The panel hands back the member it shows, and
// every callback passes that member through flowFor first, so the later reopening fetches the
// member acted on.
void openPanel(const Flow& flow, const Member& member, std::optional<int> tabIndex) {
    // No back callbacks: leaving the panel only closes it.
    stack().showMemberInfoDialog(
        flow.page, member, [flow](const Member& m, int tab) { toApply(flowFor(flow, m), m, tab); },
        [flow](const Member& m) { toEditMem(flowFor(flow, m), m); }, tabIndex,
        {.onScheduleClasses = [flow](const MemberDialog::AppliedClass& a,
                                     const Member& m) { toScheduleClasses(flowFor(flow, m), a, m); },
         .onScheduleWord = [flow](const MemberDialog::WordEnrolment& e,
                                  const Member& m) { toScheduleClassesWord(flowFor(flow, m), e, m); },
         .onEditScheduleWord = [flow](const MemberDialog::PlanPackage& p,
                                      const Member& m) { toEditScheduleClassesWord(flowFor(flow, m), p, m); },
         .onGenerateTrain = [flow](const Member& m) { toGenerateTrainWord(flowFor(flow, m)); },
         .onRefund = [flow](const MemberDialog::PayRecord& r, const Member& m) { toPayRefund(flowFor(flow, m), r, m); },
         .toDTJoinClasses = [flow](const Member& m) { toDTJoinClasses(flowFor(flow, m)); }});
}
}  // namespace

void ArrangeCourseMemberActions::showMemberDetailsDialog(QWidget* page, ArrangeCourseController* controller,
                                                         qint64 memberId, std::optional<int> tabIndex) {
    if (!page || !controller) return;
    // Its start loads the member list; the page never lets it go.
    MembersController* members = registry().put<MembersController>();
    // Built before the fetch, so the flow starts with the requested id.
    const Flow flow{page, controller, members, memberId};
    controller->getMemberInfo(memberId, [flow, tabIndex](const Member& member) {
        // Checked on arrival, because the page may have been hidden or deleted during the fetch.
        // Of several fetches asked for in a row only the newest gets here, so quick reopenings do
        // not each open a panel.
        if (!flow.live() || !member) return;
        openPanel(flowFor(flow, member), member, tabIndex);
    });
}
