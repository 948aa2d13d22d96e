#include "pages/members/provider/common_member_detail_show.h"

#include "common/widget/opening.h"
#include "core/state/controller_registry.h"
#include "pages/members/dialog/information/applied_classes/applied_classes_page.h"
#include "pages/members/dialog/information/applied_classes_word/applied_classes_word_page.h"
#include "pages/members/dialog/information/dynamics/dynamics_page.h"
#include "pages/members/dialog/information/pay_records/pay_records_page.h"
#include "pages/members/dialog/member_info_dialog.h"
#include "pages/members/members_controller.h"
#include "pages/members/provider/member_dialog_manager.h"

#include <memory>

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

qint64 idOf(const Member& member) { return member ? member->id.value_or(0) : 0; }

// An outcome that changes no tab of the panel (the member's own data).
constexpr int kNoTab = -1;

// What every re-opening of the flow carries on. The flow is one opening
// over its page area: a wait of the flow (a fetch, a toast's second) that
// ends after the user left it, opened another member dialog, or the page
// went, opens nothing.
struct Flow {
    Member member;
    QPointer<QWidget> context;
    QPointer<Opening> opening;
    Callback onBackClick;
    Callback onBackgroundClick;
    MemberDetailOptions options;

    // The flow ends when its page is hidden or goes (Opening::whileShown).
    bool live() const { return Opening::isOpen(opening); }
    // The opening of the flow's next dialog, made before its callbacks.
    Opening* step() const { return stack().opening(context, opening); }
    void reopen(std::optional<int> tabIndex) const;
    MemberCalls calls() const { return options.calls ? *options.calls : membersCalls(); }
    void refreshed() const {
        if (options.onSuccessRefresh) options.onSuccessRefresh();
    }
    // A failure while its dialog shows: told over the dialog, which stays
    // open for another try.
    void failed(const QString& message) const {
        if (context) stack().showResultDialog(context, message, {.showSuccess = false});
    }
    // A success while its dialog shows: the dialog closes, the toast shows,
    // and when it is gone the panel comes back on `tab`, followed by `after`.
    void succeeded(Opening* dialog, const QString& toast, int tab, Callback after = {}) const {
        if (dialog) dialog->close();
        if (!context) return;
        stack().showResultDialog(context, toast,
                                 {.dismissListener = Opening::reply<>(opening, [flow = *this, tab, after] {
                                      flow.reopen(tab);
                                      if (after) after();
                                  })});
    }
    // An outcome after its dialog went: nothing opens or closes; its toast
    // tells it, and on a success the panel that shows this member over the
    // same page reloads the tab the action changed, and `after` reloads
    // what the page lists.
    // Once the page went too (the rail, a store switch), the toast shows
    // over the window, and nothing of that page reloads.
    void landedLate(bool ok, const QString& toast, int tab, Callback after = {}) const {
        stack().showLateToast(ok, toast, context);
        if (!ok || !context) return;
        reloadShown(tab);
        if (after) after();
    }
    // The outcome of a step's save, by the one rule: while `own` shows, a
    // failure is told over it and a success closes it and brings the panel
    // back on `tab`; once it went, `landedLate`.
    MemberDialog::OnResult outcome(Opening* own, const QString& successText, int tab, Callback after = {}) const {
        return Opening::reply<bool, const QString&>(
            own,
            [flow = *this, own, successText, tab, after](bool ok, const QString& message) {
                if (!ok) return flow.failed(message);
                flow.succeeded(own, successText, tab, after);
            },
            [flow = *this, successText, tab, after](bool ok, const QString& message) {
                flow.landedLate(ok, ok ? successText : message, tab, after);
            });
    }
    void reloadShown(int tab) const;
    // The panel that shows this member over the same page, if one does.
    MemberInfoDialog* shownPanel(Opening** panel = nullptr) const;
    // That panel shows the member as the service now has it.
    void reloadShownMember() const;
    // The flow carried on for the member the panel shows.
    Flow showing(const Member& shown) const {
        Flow flow = *this;
        if (shown) flow.member = shown;
        return flow;
    }
    // Leaving the panel ends the flow.
    Callback leaving(Callback then) const {
        return [flow = opening, then = std::move(then)] {
            if (flow) flow->close();
            if (then) then();
        };
    }
};

// The information panel that shows `member` over `area` now, if one does.
MemberInfoDialog* panelShowing(const Member& member, QWidget* area, Opening** opening = nullptr) {
    Opening* panel = stack().openingOf(MemberDialog::memberInfoDialogTag);
    auto* info = panel && panel->entry().widget() ? panel->entry().widget()->findChild<MemberInfoDialog*>() : nullptr;
    if (!area || !info || idOf(info->member()) != idOf(member) || info->args().pageArea != area) return nullptr;
    if (opening) *opening = panel;
    return info;
}

MemberInfoDialog* Flow::shownPanel(Opening** opening) const { return panelShowing(member, context, opening); }

void Flow::reloadShownMember() const {
    Opening* panel = nullptr;
    MemberInfoDialog* info = shownPanel(&panel);
    if (!info) return;
    calls().getMemberInfo(idOf(member), Opening::reply<const Member&>(panel, [info = QPointer<MemberInfoDialog>(info)](
                                                                               const Member& fetched) {
                              if (info && fetched) info->showMember(fetched);
                          }));
}

void Flow::reloadShown(int tab) const { CommonMemberDetailShow::reloadShownTab(member, context, tab); }
}  // namespace

void CommonMemberDetailShow::reloadShownTab(const Member& member, QWidget* pageArea, int tab) {
    MemberInfoDialog* info = tab < 0 ? nullptr : panelShowing(member, pageArea);
    if (!info) return;
    QWidget* page = info->madePage(tab);
    if (auto* followUps = qobject_cast<DynamicsPage*>(page); followUps && followUps->controller())
        followUps->controller()->refreshDynamics();
    if (auto* courses = qobject_cast<AppliedClassesPage*>(page); courses && courses->controller())
        courses->controller()->refreshData();
    if (auto* payments = qobject_cast<PayRecordsPage*>(page); payments && payments->controller())
        payments->controller()->refreshData();
    if (auto* words = qobject_cast<AppliedClassesWordPage*>(page); words && words->controller()) {
        words->controller()->getData();
        words->controller()->getTrainList();
    }
}

namespace {

QString nameOf(const Member& member) { return member ? member->name.value_or(QString()) : QString(); }

void openPanel(const Flow& flow, const Member& fetched);

void fetchAndOpen(const Flow& flow) {
    flow.calls().getMemberInfo(idOf(flow.member), Opening::reply<const Member&>(flow.opening, [flow](const Member& fetched) {
        if (fetched) openPanel(flow, fetched);
    }));
}

void Flow::reopen(std::optional<int> tabIndex) const {
    if (!live()) return;
    Flow next = *this;
    next.options.tabIndex = tabIndex;
    fetchAndOpen(next);
}

Flow flowOf(const Member& member, QWidget* context, Callback onBackClick, Callback onBackgroundClick,
            MemberDetailOptions options = {}) {
    return {member, context, stack().beginFlow(context), std::move(onBackClick), std::move(onBackgroundClick),
            std::move(options)};
}

void toApply(const Flow& flow, int shownTab) {
    if (!flow.live() || !flow.member) return;
    stack().dismissAllMemberDialog(flow.opening);
    Opening* own = flow.step();
    // The enrolment panel shows its own toasts while it shows.
    const auto enrolled = Opening::reply<int>(
        own,
        [flow, own](int tab) {
            own->close();
            flow.reopen(tab);
        },
        [flow](int tab) { flow.landedLate(true, QStringLiteral("报名成功"), tab, flow.options.onEnrolmentsChanged); });
    const auto failed = Opening::reply<const QString&>(own, {}, [flow](const QString& message) {
        flow.landedLate(false, message, kNoTab);
    });
    stack().showApplyClassesDialog(own, flow.context, membersController(), flow.member,
                                   {.onSuccess = enrolled, .onError = failed},
                                   [flow, shownTab] { flow.reopen(shownTab); });
}

void toEditMem(const Flow& flow, MembersController* members) {
    if (!flow.live()) return;
    const auto reopen = [flow] { flow.reopen(std::nullopt); };
    // The form closes itself right after its confirm, which brings the panel
    // back at once; the save's answer belongs to the flow: while it lasts it
    // brings the panel back again with its toast.
    const auto confirm = [flow](const AddMemberValues& values) {
        // Taken at the tap: the panel the form brings back may come and go,
        // another step of the flow ends what the answer may do.
        Opening* here = stack().untilNextAction(flow.opening);
        flow.calls().toAddOrEditMember(
            here, values, flow.member,
            {
                .onSuccess = Opening::reply<>(
                    here,
                    [flow] {
                        stack().showResultDialog(flow.context, QStringLiteral("保存成功"));
                        flow.reopen(std::nullopt);
                        flow.refreshed();
                    },
                    [flow] {
                        flow.landedLate(true, QStringLiteral("保存成功"), kNoTab);
                        flow.reloadShownMember();
                        flow.refreshed();
                    }),
                .onError = Opening::reply<const QString&>(
                    here,
                    [flow](const QString& message) {
                        flow.failed(message);
                        flow.reopen(std::nullopt);
                    },
                    [flow](const QString& message) { flow.landedLate(false, message, kNoTab); }),
            });
    };
    stack().dismissAllMemberDialog(flow.opening);
    stack().showAddOrEditMemberDialog(flow.step(), flow.context, members, confirm,
                                      {.member = flow.member, .onBackClick = reopen, .onBackgroundClick = reopen});
}

void toPayRefund(const Flow& flow, MembersController* members, const Show::Record& record) {
    if (!flow.live()) return;
    const auto reopen = [flow] { flow.reopen(Show::kPayRecordsTab); };
    Opening* own = flow.step();
    const auto result = flow.outcome(own, QStringLiteral("退费成功"), Show::kPayRecordsTab);
    const auto confirm = [flow, own, result](qint64 id, const QString& money, const QString& channel, qint64 staffId,
                                             const QString& note) {
        flow.calls().refundMoney(own, {id, money, channel, staffId, note},
                                 {
                                     .onSuccess =
                                         [flow, result] {
                                             result(true, {});
                                             flow.refreshed();
                                         },
                                     .onError = [result](const QString& message) { result(false, message); },
                                 });
    };
    stack().showRefundDialog(own, flow.context, members, flow.member, reopen, reopen, confirm, record);
}

void toScheduleClasses(const Flow& flow, const Show::AppliedClass& appliedClass) {
    if (!flow.live() || !flow.member) return;
    const auto reopen = [flow] { flow.reopen(Show::kCoursesTab); };
    Opening* own = flow.step();
    stack().showScheduleClassesDialog(
        own, appliedClass, flow.context, nameOf(flow.member),
        flow.outcome(own, QStringLiteral("排课成功"), Show::kCoursesTab, flow.options.onEnrolmentsChanged),
        {.onBackClick = reopen, .onBackgroundClick = reopen});
}

// The word-plan dialogs come back to the word tab every way they close.
void toScheduleClassesWord(const Flow& flow, const Show::WordEnrolment& enrolment) {
    if (!flow.live()) return;
    const auto reopen = [flow] { flow.reopen(Show::kWordTab); };
    Opening* own = flow.step();
    stack().showScheduleClassesWordDialog(own, flow.context, nameOf(flow.member), reopen, reopen,
                                          flow.outcome(own, QStringLiteral("排课成功"), Show::kWordTab), enrolment);
}

void toEditScheduleClassesWord(const Flow& flow, const Show::PlanPackage& package) {
    if (!flow.live()) return;
    const auto reopen = [flow] { flow.reopen(Show::kWordTab); };
    Opening* own = flow.step();
    stack().showEditScheduleClassesWordDialog(own, flow.context, nameOf(flow.member), reopen, reopen,
                                              flow.outcome(own, QStringLiteral("修改学习计划成功"), Show::kWordTab),
                                              package);
}

void toGenerateTrainWord(const Flow& flow) {
    if (!flow.live()) return;
    const auto reopen = [flow] { flow.reopen(Show::kWordTab); };
    Opening* own = flow.step();
    stack().showGenerateTrainDialog(own, flow.context, reopen, reopen,
                                    flow.outcome(own, QStringLiteral("已生成"), Show::kWordTab));
}

void toDTJoinClasses(const Flow& flow) {
    if (!flow.live()) return;
    const auto reopen = [flow] { flow.reopen(Show::kDoubleTeacherTab); };
    Opening* own = flow.step();
    stack().showDTJoinClassesDialog(own, flow.context, reopen, reopen,
                                    flow.outcome(own, QStringLiteral("加入班级成功"), Show::kDoubleTeacherTab,
                                                 flow.options.onEnrolmentsChanged));
}

void openPanel(const Flow& flow, const Member& fetched) {
    if (!flow.live()) return;
    stack().showMemberInfoDialog(
        flow.step(), flow.context, fetched,
        [flow](const Member& shown, int shownTab) { toApply(flow.showing(shown), shownTab); },
        [flow](const Member& shown) { toEditMem(flow.showing(shown), membersController()); },
        flow.options.tabIndex,
        {.onBackClick = flow.leaving(flow.onBackClick),
         .onBackgroundClick = flow.leaving(flow.onBackgroundClick),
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
    fetchAndOpen(flowOf(member, context, std::move(onBackClick), std::move(onBackgroundClick), std::move(options)));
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
