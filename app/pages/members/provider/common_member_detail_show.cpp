#include "pages/members/provider/common_member_detail_show.h"

#include "core/state/controller_registry.h"
#include "pages/members/members_controller.h"
#include "pages/members/provider/member_dialog_manager.h"

namespace {
constexpr int kPayRecordsTab = 4;
constexpr int kCoursesTab = 1;
constexpr int kWordTab = 2;

MemberDialogManager& stack() { return MemberDialogManager::instance(); }

// What every re-opening of the flow carries on.
struct Flow {
    CommonMemberDetailShow::Member member;
    QPointer<QWidget> context;
    CommonMemberDetailShow::Callback onBackClick;
    CommonMemberDetailShow::Callback onBackgroundClick;
    CommonMemberDetailShow::Callback onSuccessRefresh;

    void reopen(std::optional<int> tabIndex) const {
        CommonMemberDetailShow::showMemberDetailsDialog(member, context, onBackClick, onBackgroundClick,
                                                        {.onSuccessRefresh = onSuccessRefresh, .tabIndex = tabIndex});
    }
};

MembersController* membersController() {
    // Every opener outside the members page registers one when none is there;
    // registering loads the member list.
    return registry().put<MembersController>();
}

using WordEnrolment = CommonMemberDetailShow::WordEnrolment;
using PlanPackage = CommonMemberDetailShow::PlanPackage;
using Member = CommonMemberDetailShow::Member;

// The flow carried on for the member the panel shows.
Flow flowFor(Flow flow, const Member& shown) {
    if (shown) flow.member = shown;
    return flow;
}

// The word-plan dialogs come back to the word tab every way they close; a
// success closes the dialog first and comes back when its toast is gone.
MemberDialog::OnResult wordPlanResult(const Flow& flow, const QString& successText) {
    return [flow, successText](bool ok, const QString& text) {
        if (!flow.context) return;
        if (!ok) {
            // Over the word-plan panel, which stays open for another try.
            stack().showResultDialog(flow.context, text, {.showSuccess = false});
            return;
        }
        stack().dismissDialog(MemberDialog::scheduleClassesWordTag);
        stack().showResultDialog(flow.context, successText, {.dismissListener = [flow] { flow.reopen(kWordTab); }});
    };
}

QString nameOf(const Member& member) { return member ? member->name.value_or(QString()) : QString(); }

// The payments tab's "退费" runs the refund flow with the flow's callbacks.
auto refundFrom(const Flow& flow) {
    return [flow](const CommonMemberDetailShow::Record& record, const Member& shown) {
        CommonMemberDetailShow::toPayRefund(membersController(), flow.context, record, shown ? shown : flow.member,
                                            flow.onBackClick, flow.onBackgroundClick, flow.onSuccessRefresh);
    };
}

void scheduleWordPlan(const Flow& flow, const WordEnrolment& enrolment) {
    if (!flow.context) return;
    const auto reopen = [flow] { flow.reopen(kWordTab); };
    stack().showScheduleClassesWordDialog(flow.context, nameOf(flow.member), reopen, reopen,
                                          wordPlanResult(flow, QStringLiteral("排课成功")), enrolment);
}

void generateTraining(const Flow& flow) {
    if (!flow.context) return;
    const auto reopen = [flow] { flow.reopen(kWordTab); };
    stack().showGenerateTrainDialog(flow.context, reopen, reopen, [flow](bool ok, const QString& text) {
        if (!flow.context) return;
        if (!ok) {
            stack().showResultDialog(flow.context, text, {.showSuccess = false});
            return;
        }
        stack().dismissDialog(MemberDialog::generateTrainWordTag);
        stack().showResultDialog(flow.context, QStringLiteral("已生成"), {.dismissListener = [flow] { flow.reopen(kWordTab); }});
    });
}

void editWordPlan(const Flow& flow, const PlanPackage& package) {
    if (!flow.context) return;
    const auto reopen = [flow] { flow.reopen(kWordTab); };
    stack().showEditScheduleClassesWordDialog(flow.context, nameOf(flow.member), reopen, reopen,
                                              wordPlanResult(flow, QStringLiteral("修改学习计划成功")), package);
}
}

void CommonMemberDetailShow::showMemberDetailsDialog(const Member& member, QWidget* context, Callback onBackClick,
                                                     Callback onBackgroundClick, MemberDetailOptions options) {
    if (!context || !member) return;
    MembersController* controller = membersController();
    const Flow flow{member, context, std::move(onBackClick), std::move(onBackgroundClick),
                    std::move(options.onSuccessRefresh)};
    const std::optional<int> tabIndex = options.tabIndex;
    controller->getMemberInfo(member->id.value_or(0), [flow, tabIndex](const Member& fetched) {
        // The page closed while the member was fetched.
        if (!flow.context || !fetched) return;
        const auto edit = [flow](const Member& shown) {
            CommonMemberDetailShow::toEditMem(membersController(), flow.context, shown, flow.onBackClick,
                                              flow.onBackgroundClick, flow.onSuccessRefresh);
        };
        const auto schedule = [flow](const CommonMemberDetailShow::AppliedClass& appliedClass, const Member& shown) {
            CommonMemberDetailShow::toScheduleClasses(flow.context, appliedClass, shown, flow.onBackClick,
                                                      flow.onBackgroundClick, flow.onSuccessRefresh);
        };
        const auto apply = [flow](const Member& shown, int shownTab) {
            CommonMemberDetailShow::toApply(membersController(), flow.context, shown, shownTab, flow.onBackClick,
                                            flow.onBackgroundClick, flow.onSuccessRefresh);
        };
        stack().showMemberInfoDialog(
            flow.context, fetched, apply, edit, tabIndex,
            {.onBackClick = flow.onBackClick,
             .onBackgroundClick = flow.onBackgroundClick,
             .onScheduleClasses = schedule,
             .onScheduleWord =
                 [flow](const WordEnrolment& enrolment, const Member& shown) {
                     scheduleWordPlan(flowFor(flow, shown), enrolment);
                 },
             .onEditScheduleWord =
                 [flow](const PlanPackage& package, const Member& shown) {
                     editWordPlan(flowFor(flow, shown), package);
                 },
             .onGenerateTrain = [flow](const Member& shown) { generateTraining(flowFor(flow, shown)); },
             .onRefund = refundFrom(flow)});
    });
}

void CommonMemberDetailShow::toEditMem(MembersController* controller, QWidget* context, const Member& member,
                                       Callback onBackClick, Callback onBackgroundClick, Callback onSuccessRefresh) {
    if (!context) return;
    const Flow flow{member, context, std::move(onBackClick), std::move(onBackgroundClick),
                    std::move(onSuccessRefresh)};
    QPointer<MembersController> sender = controller;
    const auto reopen = [flow] { flow.reopen(std::nullopt); };
    stack().dismissAllMemberDialog();
    stack().showAddOrEditMemberDialog(
        context, controller,
        [flow, sender](const AddMemberValues& v) {
            MembersController* target = sender ? sender.data() : membersController();
            target->toAddOrEditMember(
                v.name, v.mobile, v.gender, v.school, v.birthday, v.grade, v.intend, v.staff, v.source, v.note,
                flow.member,
                {
                    .onSuccess =
                        [flow] {
                            if (!flow.context) return;
                            stack().showResultDialog(flow.context, QStringLiteral("保存成功"));
                            flow.reopen(std::nullopt);
                            if (flow.onSuccessRefresh) flow.onSuccessRefresh();
                        },
                    .onError =
                        [flow](const QString& message) {
                            if (!flow.context) return;
                            stack().showResultDialog(flow.context, message, {.showSuccess = false});
                            flow.reopen(std::nullopt);
                        },
                });
        },
        {.member = member, .onBackClick = reopen, .onBackgroundClick = reopen});
}

void CommonMemberDetailShow::toPayRefund(MembersController* controller, QWidget* context, const Record& record,
                                         const Member& member, Callback onBackClick, Callback onBackgroundClick,
                                         Callback onSuccessRefresh) {
    if (!context) return;
    const Flow flow{member, context, std::move(onBackClick), std::move(onBackgroundClick),
                    std::move(onSuccessRefresh)};
    QPointer<MembersController> sender = controller;
    const auto reopenOnPayments = [flow] { flow.reopen(kPayRecordsTab); };
    stack().showRefundDialog(
        context, controller, member, reopenOnPayments, reopenOnPayments,
        [flow, sender](qint64 id, const QString& money, const QString& channel, qint64 staffId, const QString& note) {
            MembersController* target = sender ? sender.data() : membersController();
            target->refundMoney(
                id, money, channel, staffId, note,
                {
                    .onSuccess =
                        [flow] {
                            if (!flow.context) return;
                            stack().dismissDialog(MemberDialog::refundDialogTag);
                            stack().showResultDialog(flow.context, QStringLiteral("退费成功"),
                                                     {.dismissListener = [flow] { flow.reopen(kPayRecordsTab); }});
                            if (flow.onSuccessRefresh) flow.onSuccessRefresh();
                        },
                    .onError =
                        [flow](const QString& message) {
                            // Over the refund panel, which stays open with its inputs.
                            if (flow.context) stack().showResultDialog(flow.context, message, {.showSuccess = false});
                        },
                });
        },
        record);
}

void CommonMemberDetailShow::toScheduleClasses(QWidget* context, const AppliedClass& appliedClass,
                                               const Member& member, Callback onBackClick,
                                               Callback onBackgroundClick, Callback onSuccessRefresh) {
    if (!context || !member) return;
    const Flow flow{member, context, std::move(onBackClick), std::move(onBackgroundClick),
                    std::move(onSuccessRefresh)};
    const auto reopenOnCourses = [flow] { flow.reopen(kCoursesTab); };
    stack().showScheduleClassesDialog(
        appliedClass, context, member->name.value_or(QString()),
        [flow](bool ok, const QString& message) {
            if (!flow.context) return;
            if (!ok) {
                stack().showResultDialog(flow.context, message, {.showSuccess = false});
                return;
            }
            stack().dismissDialog(MemberDialog::scheduleClassesTag);
            stack().showResultDialog(flow.context, QStringLiteral("排课成功"),
                                     {.dismissListener = [flow] { flow.reopen(kCoursesTab); }});
        },
        {.onBackClick = reopenOnCourses, .onBackgroundClick = reopenOnCourses});
}

void CommonMemberDetailShow::toScheduleClassesWord(QWidget* context, const WordEnrolment& enrolment,
                                                   const Member& member, Callback onBackClick,
                                                   Callback onBackgroundClick) {
    if (!context) return;
    scheduleWordPlan({member, context, std::move(onBackClick), std::move(onBackgroundClick), {}}, enrolment);
}

void CommonMemberDetailShow::toEditScheduleClassesWord(QWidget* context, const PlanPackage& package,
                                                       const Member& member, Callback onBackClick,
                                                       Callback onBackgroundClick) {
    if (!context) return;
    editWordPlan({member, context, std::move(onBackClick), std::move(onBackgroundClick), {}}, package);
}

void CommonMemberDetailShow::toGenerateTrainWord(QWidget* context, const Member& member, Callback onBackClick,
                                                 Callback onBackgroundClick) {
    if (!context) return;
    generateTraining({member, context, std::move(onBackClick), std::move(onBackgroundClick), {}});
}

void CommonMemberDetailShow::toApply(MembersController* controller, QWidget* context, const Member& member,
                                     int tabIndex, Callback onBackClick, Callback onBackgroundClick,
                                     Callback onSuccessRefresh) {
    if (!context || !member) return;
    const Flow flow{member, context, std::move(onBackClick), std::move(onBackgroundClick),
                    std::move(onSuccessRefresh)};
    stack().dismissAllMemberDialog();
    stack().showApplyClassesDialog(
        context, controller, member,
        [flow](int shownTab) {
            if (!flow.context) return;
            stack().dismissDialog(MemberDialog::applyClassesDialogTag);
            flow.reopen(shownTab);
        },
        [flow, tabIndex] { flow.reopen(tabIndex); });
}
