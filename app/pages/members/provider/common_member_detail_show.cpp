#include "pages/members/provider/common_member_detail_show.h"

#include "core/state/controller_registry.h"
#include "pages/members/members_controller.h"
#include "pages/members/provider/member_dialog_manager.h"

namespace {
using Member = CommonMemberDetailShow::Member;
using Callback = CommonMemberDetailShow::Callback;
using Show = CommonMemberDetailShow;

MemberDialogManager& stack() { return MemberDialogManager::instance(); }

MembersController* membersController() {
    // Every opener registers one when none is there; registering loads the
    // member list, whose choices the forms offer.
    return registry().put<MembersController>();
}

// The calls of the members controller `given`, or of the registered one
// once it has gone.
MemberCalls membersCalls(MembersController* given = nullptr) {
    return MemberCalls::through([sender = QPointer<MembersController>(given)] {
        return sender ? sender.data() : membersController();
    });
}

// What every re-opening of the flow carries on.
struct Flow {
    Member member;
    QPointer<QWidget> context;
    Callback onBackClick;
    Callback onBackgroundClick;
    MemberDetailOptions options;

    bool live() const { return context && context->isVisible(); }
    void reopen(std::optional<int> tabIndex) const {
        if (!live()) return;
        MemberDetailOptions next = options;
        next.tabIndex = tabIndex;
        Show::showMemberDetailsDialog(member, context, onBackClick, onBackgroundClick, std::move(next));
    }
    MemberCalls calls() const { return options.calls ? *options.calls : membersCalls(); }
    void refreshed() const {
        if (options.onSuccessRefresh) options.onSuccessRefresh();
    }
    // A failure over the action's dialog, which stays open for another try.
    void failed(const QString& message) const {
        if (context) stack().showResultDialog(context, message, {.showSuccess = false});
    }
    // A success: `dialogTag` closes, the toast shows, and when it is gone the
    // panel comes back on `tab`, followed by `after`.
    void succeeded(const QString& dialogTag, const QString& toast, int tab, Callback after = {}) const {
        if (!context) return;
        stack().dismissDialog(dialogTag);
        stack().showResultDialog(context, toast, {.dismissListener = [flow = *this, tab, after,
                                                                      closings = stack().closeAllCount()] {
                                     // Every member dialog closed during the toast's second: the flow is over.
                                     if (stack().closeAllCount() == closings) flow.reopen(tab);
                                     if (after && flow.live()) after();
                                 }});
    }
    // The flow carried on for the member the panel shows.
    Flow showing(const Member& shown) const {
        Flow flow = *this;
        if (shown) flow.member = shown;
        return flow;
    }
};

QString nameOf(const Member& member) { return member ? member->name.value_or(QString()) : QString(); }

Flow flowOf(const Member& member, QWidget* context, Callback onBackClick, Callback onBackgroundClick,
            MemberDetailOptions options = {}) {
    return {member, context, std::move(onBackClick), std::move(onBackgroundClick), std::move(options)};
}

void toApply(const Flow& flow, int shownTab) {
    if (!flow.context || !flow.member) return;
    stack().dismissAllMemberDialog();
    // The enrolment panel shows its own success toast.
    stack().showApplyClassesDialog(
        flow.context, membersController(), flow.member,
        [flow](int tab) {
            if (!flow.context) return;
            stack().dismissDialog(MemberDialog::applyClassesDialogTag);
            flow.reopen(tab);
        },
        [flow, shownTab] { flow.reopen(shownTab); });
}

void toEditMem(const Flow& flow, MembersController* members) {
    if (!flow.context) return;
    const auto reopen = [flow] { flow.reopen(std::nullopt); };
    stack().dismissAllMemberDialog();
    // The form closes itself right after its confirm, which brings the panel
    // back at once; the save's answer brings it back again with its toast.
    stack().showAddOrEditMemberDialog(
        flow.context, members,
        [flow](const AddMemberValues& values) {
            flow.calls().toAddOrEditMember(values, flow.member,
                                           {
                                               .onSuccess =
                                                   [flow] {
                                                       if (flow.live()) {
                                                           stack().showResultDialog(flow.context,
                                                                                    QStringLiteral("保存成功"));
                                                           flow.reopen(std::nullopt);
                                                       }
                                                       if (flow.context) flow.refreshed();
                                                   },
                                               .onError =
                                                   [flow](const QString& message) {
                                                       if (!flow.live()) return;
                                                       flow.failed(message);
                                                       flow.reopen(std::nullopt);
                                                   },
                                           });
        },
        {.member = flow.member, .onBackClick = reopen, .onBackgroundClick = reopen});
}

void toPayRefund(const Flow& flow, MembersController* members, const Show::Record& record) {
    if (!flow.context) return;
    const auto reopen = [flow] { flow.reopen(Show::kPayRecordsTab); };
    stack().showRefundDialog(
        flow.context, members, flow.member, reopen, reopen,
        [flow](qint64 id, const QString& money, const QString& channel, qint64 staffId, const QString& note) {
            // The dialog that confirmed: a success that comes after it went
            // (the user moved on, perhaps to another record's refund) is
            // still told, but closes and reopens nothing.
            const OverlayEntry confirming = stack().dialogEntries().value(MemberDialog::refundDialogTag);
            flow.calls().refundMoney({id, money, channel, staffId, note},
                                     {
                                         .onSuccess =
                                             [flow, confirming] {
                                                 if (!flow.context) return;
                                                 if (!confirming.mounted()) {
                                                     stack().showResultDialog(flow.context, QStringLiteral("退费成功"));
                                                 } else {
                                                     flow.succeeded(MemberDialog::refundDialogTag,
                                                                    QStringLiteral("退费成功"), Show::kPayRecordsTab);
                                                 }
                                                 flow.refreshed();
                                             },
                                         .onError = [flow](const QString& message) { flow.failed(message); },
                                     });
        },
        record);
}

void toScheduleClasses(const Flow& flow, const Show::AppliedClass& appliedClass) {
    if (!flow.context || !flow.member) return;
    const auto reopen = [flow] { flow.reopen(Show::kCoursesTab); };
    stack().showScheduleClassesDialog(
        appliedClass, flow.context, nameOf(flow.member),
        [flow](bool ok, const QString& message) {
            if (!ok) return flow.failed(message);
            flow.succeeded(MemberDialog::scheduleClassesTag, QStringLiteral("排课成功"), Show::kCoursesTab,
                           flow.options.onEnrolmentsChanged);
        },
        {.onBackClick = reopen, .onBackgroundClick = reopen});
}

// The word-plan dialogs come back to the word tab every way they close.
MemberDialog::OnResult wordPlanResult(const Flow& flow, const QString& successText) {
    return [flow, successText](bool ok, const QString& message) {
        if (!ok) return flow.failed(message);
        flow.succeeded(MemberDialog::scheduleClassesWordTag, successText, Show::kWordTab);
    };
}

void toScheduleClassesWord(const Flow& flow, const Show::WordEnrolment& enrolment) {
    if (!flow.context) return;
    const auto reopen = [flow] { flow.reopen(Show::kWordTab); };
    stack().showScheduleClassesWordDialog(flow.context, nameOf(flow.member), reopen, reopen,
                                          wordPlanResult(flow, QStringLiteral("排课成功")), enrolment);
}

void toEditScheduleClassesWord(const Flow& flow, const Show::PlanPackage& package) {
    if (!flow.context) return;
    const auto reopen = [flow] { flow.reopen(Show::kWordTab); };
    stack().showEditScheduleClassesWordDialog(flow.context, nameOf(flow.member), reopen, reopen,
                                              wordPlanResult(flow, QStringLiteral("修改学习计划成功")), package);
}

void toGenerateTrainWord(const Flow& flow) {
    if (!flow.context) return;
    const auto reopen = [flow] { flow.reopen(Show::kWordTab); };
    stack().showGenerateTrainDialog(flow.context, reopen, reopen, [flow](bool ok, const QString& message) {
        if (!ok) return flow.failed(message);
        flow.succeeded(MemberDialog::generateTrainWordTag, QStringLiteral("已生成"), Show::kWordTab);
    });
}

void toDTJoinClasses(const Flow& flow) {
    if (!flow.context) return;
    const auto reopen = [flow] { flow.reopen(Show::kDoubleTeacherTab); };
    stack().showDTJoinClassesDialog(flow.context, reopen, reopen, [flow](bool ok, const QString& message) {
        if (!ok) return flow.failed(message);
        flow.succeeded(MemberDialog::dtJoinClassesTag, QStringLiteral("加入班级成功"), Show::kDoubleTeacherTab,
                       flow.options.onEnrolmentsChanged);
    });
}

void openPanel(const Flow& flow, const Member& fetched) {
    stack().showMemberInfoDialog(
        flow.context, fetched,
        [flow](const Member& shown, int shownTab) { toApply(flow.showing(shown), shownTab); },
        [flow](const Member& shown) { toEditMem(flow.showing(shown), membersController()); },
        flow.options.tabIndex,
        {.onBackClick = flow.onBackClick,
         .onBackgroundClick = flow.onBackgroundClick,
         .onScheduleClasses = [flow](const Show::AppliedClass& appliedClass,
                                     const Member& shown) { toScheduleClasses(flow.showing(shown), appliedClass); },
         .onScheduleWord = [flow](const Show::WordEnrolment& enrolment,
                                  const Member& shown) { toScheduleClassesWord(flow.showing(shown), enrolment); },
         .onEditScheduleWord = [flow](const Show::PlanPackage& package,
                                      const Member& shown) { toEditScheduleClassesWord(flow.showing(shown), package); },
         .onGenerateTrain = [flow](const Member& shown) { toGenerateTrainWord(flow.showing(shown)); },
         .onRefund = [flow](const Show::Record& record,
                            const Member& shown) { toPayRefund(flow.showing(shown), membersController(), record); },
         .toDTJoinClasses = flow.options.offersJoin
                                ? std::function<void(const Member&)>(
                                      [flow](const Member& shown) { toDTJoinClasses(flow.showing(shown)); })
                                : nullptr});
}
}  // namespace

void CommonMemberDetailShow::showMemberDetailsDialog(const Member& member, QWidget* context, Callback onBackClick,
                                                     Callback onBackgroundClick, MemberDetailOptions options) {
    if (!context || !member) return;
    membersController();  // the forms' choice lists load with it
    const Flow flow = flowOf(member, context, std::move(onBackClick), std::move(onBackgroundClick), std::move(options));
    const quint64 closings = stack().closeAllCount();
    flow.calls().getMemberInfo(member->id.value_or(0), [flow, closings](const Member& fetched) {
        // The page closed, or closed every member dialog, while the member was fetched.
        if (!flow.live() || !fetched || stack().closeAllCount() != closings) return;
        openPanel(flow, fetched);
    });
}

void CommonMemberDetailShow::toEditMem(MembersController* controller, QWidget* context, const Member& member,
                                       Callback onBackClick, Callback onBackgroundClick, Callback onSuccessRefresh) {
    ::toEditMem(flowOf(member, context, std::move(onBackClick), std::move(onBackgroundClick),
                       {.onSuccessRefresh = std::move(onSuccessRefresh), .calls = membersCalls(controller)}),
                controller);
}

void CommonMemberDetailShow::toPayRefund(MembersController* controller, QWidget* context, const Record& record,
                                         const Member& member, Callback onBackClick, Callback onBackgroundClick,
                                         Callback onSuccessRefresh) {
    ::toPayRefund(flowOf(member, context, std::move(onBackClick), std::move(onBackgroundClick),
                         {.onSuccessRefresh = std::move(onSuccessRefresh), .calls = membersCalls(controller)}),
                  controller, record);
}

void CommonMemberDetailShow::toScheduleClasses(QWidget* context, const AppliedClass& appliedClass,
                                               const Member& member, Callback onBackClick,
                                               Callback onBackgroundClick, Callback onSuccessRefresh) {
    ::toScheduleClasses(flowOf(member, context, std::move(onBackClick), std::move(onBackgroundClick),
                               {.onSuccessRefresh = std::move(onSuccessRefresh)}),
                        appliedClass);
}

void CommonMemberDetailShow::toScheduleClassesWord(QWidget* context, const WordEnrolment& enrolment,
                                                   const Member& member, Callback onBackClick,
                                                   Callback onBackgroundClick) {
    ::toScheduleClassesWord(flowOf(member, context, std::move(onBackClick), std::move(onBackgroundClick)), enrolment);
}

void CommonMemberDetailShow::toEditScheduleClassesWord(QWidget* context, const PlanPackage& package,
                                                       const Member& member, Callback onBackClick,
                                                       Callback onBackgroundClick) {
    ::toEditScheduleClassesWord(flowOf(member, context, std::move(onBackClick), std::move(onBackgroundClick)),
                                package);
}

void CommonMemberDetailShow::toGenerateTrainWord(QWidget* context, const Member& member, Callback onBackClick,
                                                 Callback onBackgroundClick) {
    ::toGenerateTrainWord(flowOf(member, context, std::move(onBackClick), std::move(onBackgroundClick)));
}
