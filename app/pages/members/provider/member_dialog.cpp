/*
 * Builds the member dialogs, lays them over the page area and ties each to an `Opening`, through
 * which callers learn whether their dialog still shows. The show methods that return an `Opening`
 * all go through `showTaggedDialog`: it closes what must go first, ends flows and waits that no
 * longer apply, has the view made by a factory, and files overlay and opening under the dialog's
 * tag. The shared state (entries and openings by tag, flows, waits) lies in `MemberDialogManager`,
 * which this class casts itself to. An opening has to exist before its dialog, since the callbacks
 * and saves of the dialog are bound to it.
 */
#include "pages/members/provider/member_dialog.h"

#include "common/widget/opening.h"
#include "common/widget/page_overlay_dialog.h"
#include "core/state/bound_controller.h"
#include "pages/members/dialog/add_member_dialog.h"
#include "pages/members/dialog/apply_classes_dialog/apply_classes_dialog.h"
#include "pages/members/dialog/dt_join_class/dt_join_class_dialog.h"
#include "pages/members/dialog/information/applied_classes_word/widget/add_train_dialog.h"
#include "pages/members/dialog/member_info_dialog.h"
#include "pages/members/dialog/refund_dialog.h"
#include "pages/members/dialog/schedule_classes/schedule_classes_dialog.h"
#include "pages/members/dialog/schedule_classes_word/edit_schedule_classes_word_dialog.h"
#include "pages/members/dialog/schedule_classes_word/schedule_classes_word_dialog.h"
#include "pages/members/members_controller.h"
#include "pages/members/provider/member_dialog_manager.h"

#include <QCoreApplication>

namespace {
// What the member forms choose from: the members controller's last list
// reply, as it is when a form opens; none before any list came.
std::optional<model::members::MembersData> memberLists(const MembersController* members) {
    // No controller and a controller without a list reply both come out as nullopt, so the forms
    // have one empty case to handle.
    return members ? members->membersData.value() : std::nullopt;
}

// A dialog that opens after every member dialog closed, with the caller's
// back and scrim callbacks.
MemberDialog::TaggedDialog closingAll(const QString& tag, MemberDialog::Callback onBack,
                                      MemberDialog::Callback onBackground) {
    // The information panel closes along with the rest, so only the two callbacks given here can
    // bring it back; the member flow passes its reopening for both.
    return {.tag = tag,
            .closeFirst = MemberDialog::CloseFirst::all,
            .onBack = std::move(onBack),
            .onBackground = std::move(onBackground)};
}

// Two gaps end in the same empty list: no lists at all, and lists whose staffs are missing.
model::List<model::members::Staffs> staffsOf(const std::optional<model::members::MembersData>& lists) {
    return lists ? lists->staffs.value_or(model::List<model::members::Staffs>()) : model::List<model::members::Staffs>();
}
}

// An unchecked downcast: it holds only while every MemberDialog object is in fact a
// MemberDialogManager. Creating a plain MemberDialog, or calling this before the manager part is
// constructed, would be undefined behaviour.
MemberDialogManager& MemberDialog::manager() { return static_cast<MemberDialogManager&>(*this); }

// Files the overlay under its tag, which is how `dismissDialog` and `dismissAllMemberDialog` find
// it later.
void MemberDialog::addDialogToEntry(const QString& tag, const OverlayEntry& entry) {
    manager()._dialogEntries.receive(tag, entry);
}

// Closes by tag without running the dialog's `onBack`; only the back callback made in
// `showTaggedDialog` runs that, after calling this.
void MemberDialog::dismissDialog(const QString& tag) { manager()._dialogEntries.closeIfShown(tag); }

// The scrim's counterpart of `dismissDialog`: the entry is forgotten here, not closed.
void MemberDialog::dismissDialogFromEntry(const QString& tag) { manager()._dialogEntries.forget(tag); }

// `keep` spares a flow only; waits and dialogs go whatever it is. It may be the flow itself, as
// the enrolment step passes it, or the opening of a step in that flow, as `showTaggedDialog`
// passes it. Null spares no flow.
void MemberDialog::dismissAllMemberDialog(const Opening* keep) {
    manager().endFlowsBut(keep);
    manager().endWaits();
    manager()._dialogEntries.closeAll();
}

// The table can still hold an opening whose dialog has gone, so a found entry counts only while it
// is open. Callers get null both for a tag never shown and for one already closed.
Opening* MemberDialog::openingOf(const QString& tag) const {
    const auto& openings = static_cast<const MemberDialogManager&>(*this)._openings;
    Opening* opening = openings.value(tag);
    return Opening::isOpen(opening) ? opening : nullptr;
}

// Starts a flow and ends the ones before it, so at most one lasts. Call it once per entry into the
// flow; the steps within it take `opening(context, flow)` instead, or they would end their own
// flow.
Opening* MemberDialog::beginFlow(QWidget* context) {
    // Has to come before the new flow is appended: null spares nothing, so the new flow would be
    // ended as well.
    manager().endFlowsBut(nullptr);
    // A page hidden under another one is not where the user is either.
    Opening* flow = Opening::whileShown(context);
    manager()._flows.append(flow);
    return flow;
}

// Makes an opening without a dialog, for an answer that may outlast the form that asked for it. It
// is listed among the waits, which end when all member dialogs are dismissed or when a dialog
// other than the information panel opens.
Opening* MemberDialog::untilNextAction(Opening* flow) {
    auto* wait = new Opening(flow ? flow->parent() : nullptr, flow);
    manager()._waits.append(wait);
    return wait;
}

// The opening hangs on the page area if there is one, else on whatever the flow hangs on, and
// without a flow on the application object. A step whose page is gone thus still gets an opening
// to bind its callbacks to.
Opening* MemberDialog::opening(QWidget* context, Opening* flow) {
    QObject* area = manager().areaOr(context);
    return new Opening(area ? area : (flow ? flow->parent() : QCoreApplication::instance()), flow);
}

// The one path for opening a tagged dialog. It returns an opening even when nothing could be
// shown, so a non-null result doesn't mean that a dialog is up; ask the opening itself. `create`
// runs at most once and before this returns, which is why the callers' factories may capture their
// arguments by reference and move out of them.
Opening* MemberDialog::showTaggedDialog(Opening* opening, QWidget* context, const TaggedDialog& dialog,
                                        const DialogFactory& create) {
    // An opening made here belongs to no flow, so the `endFlowsBut` call below ends whichever flow
    // is running.
    if (!opening) opening = this->opening(context);
    // With `sameTag` only an older dialog of this tag is replaced and others stay up. With `all`
    // every member dialog goes, while the flow of `opening` is spared.
    if (dialog.closeFirst == CloseFirst::all) dismissAllMemberDialog(opening);
    else dismissDialog(dialog.tag);
    // A member dialog from outside a flow: what the flow waits for is no
    // longer the user's next step.
    manager().endFlowsBut(opening);
    // The information panel is the exception because it comes back by itself after an edit.
    // Confirming the form takes a wait and brings the panel back; the wait survives that, so the
    // save's answer can still show its toast and refresh. If the user opens the refund dialog
    // first, the wait ends and the answer is handled as a late one.
    if (dialog.tag != memberInfoDialogTag) manager().endWaits();

    // Without a page area there is nowhere to open the dialog over.
    QWidget* area = manager().areaOr(context);
    // The opening is tested only now because its flow may have ended before this call. The factory
    // hasn't run yet, so there is no view to dispose of.
    if (!area || !opening->isOpen()) {
        opening->own(OverlayEntry());
        return opening;
    }

    // Copied because `dialog` is usually a temporary of the caller, while the two callbacks run
    // long after this call has returned.
    const QString tag = dialog.tag;
    const Callback onBack = dialog.onBack;
    const Callback onBackground = dialog.onBackground;
    // Dismiss first, then `onBack`: the callback may open a dialog under the same tag, and the
    // reverse order would close that new one.
    QWidget* view = create([this, tag, onBack] {
        dismissDialog(tag);
        if (onBack) onBack();
    });
    if (!view) {
        opening->own(OverlayEntry());
        return opening;
    }
    const OverlayEntry entry = PageOverlayDialog::obtainOverlayDialog(
        view, area,
        {.onBackgroundClick = [this, tag, onBackground] {
            // Forgotten before `onBackground` runs, so that an entry this callback files under the
            // same tag is kept.
            dismissDialogFromEntry(tag);
            if (onBackground) onBackground();
        }});
    // A null entry means that no overlay took the view, so it is deleted here.
    if (entry.isNull()) delete view;
    else addDialogToEntry(tag, entry);
    opening->own(entry);
    // Replaces the tag's former opening, so `openingOf` answers for the latest dialog only.
    manager()._openings.insert(tag, opening);
    return opening;
}

Opening* MemberDialog::showAddOrEditMemberDialog(Opening* opening, QWidget* context, MembersController* members,
                                             AddMemberConfirm onConfirm, AddMemberDialogOptions options) {
    return showTaggedDialog(opening, context,
                     {.tag = addMemberDialogTag,
                      .closeFirst = CloseFirst::sameTag,
                      .onBack = std::move(options.onBackClick),
                      .onBackground = std::move(options.onBackgroundClick)},
                     [&](Callback back) -> QWidget* {
                         // The choices are copied in at this moment; a list reply that comes while
                         // the form is open doesn't reach it through here.
                         return new AddMemberDialog({.onBack = std::move(back),
                                                     .onConfirm = std::move(onConfirm),
                                                     .member = options.member,
                                                     .lists = memberLists(members)});
                     });
}

// Goes straight to the manager, past `showTaggedDialog`, so this method ends no flow or wait and a
// failure can be told over a dialog that stays. Whatever should follow the toast belongs in
// `dismissListener`; the flow reopens the panel from there after a success.
void MemberDialog::showResultDialog(QWidget* context, const QString& text, MemberResultOptions options) {
    manager().showToast(options.showSuccess, text,
                        {.context = context, .dismissListener = std::move(options.dismissListener)});
}

Opening* MemberDialog::showMemberInfoDialog(Opening* opening, QWidget* context, const Member& member, OnApply onApply, OnEdit onEdit,
                                        std::optional<int> tabIndex, MemberInfoDialogOptions options) {
    return showTaggedDialog(opening, context,
                     {.tag = memberInfoDialogTag,
                      .closeFirst = CloseFirst::sameTag,
                      .onBack = std::move(options.onBackClick),
                      .onBackground = std::move(options.onBackgroundClick)},
                     [&](Callback back) -> QWidget* {
                         // `pageArea` is the resolved area. A late outcome compares it with its
                         // own page area to decide whether this panel is the one to reload.
                         return new MemberInfoDialog({.onBack = std::move(back),
                                                      .member = member,
                                                      .onEdit = std::move(onEdit),
                                                      .onApply = std::move(onApply),
                                                      .tabIndex = tabIndex,
                                                      .onScheduleClasses = options.onScheduleClasses,
                                                      .onScheduleWord = std::move(options.onScheduleWord),
                                                      .onEditScheduleWord = std::move(options.onEditScheduleWord),
                                                      .onGenerateTrain = std::move(options.onGenerateTrain),
                                                      .onRefund = std::move(options.onRefund),
                                                      .toDTJoinClasses = std::move(options.toDTJoinClasses),
                                                      .pageArea = manager().areaOr(context)});
                     });
}

Opening* MemberDialog::showRefundDialog(Opening* opening, QWidget* context, MembersController* members, const Member& member,
                                    Callback onBack, Callback onBackground, OnRefundConfirm onConfirm,
                                    const PayRecord& record) {
    return showTaggedDialog(opening, context,
                     closingAll(refundDialogTag, std::move(onBack), std::move(onBackground)),
                     [&](Callback back) -> QWidget* {
                         // The dialog isn't handed the opening; the caller's `onConfirm` carries
                         // it and sends the refund for it. Without a list reply the staff choices
                         // are empty.
                         return new RefundDialog({.onBack = std::move(back),
                                                  .onConfirm = std::move(onConfirm),
                                                  .member = member,
                                                  .record = record,
                                                  .staffs = staffsOf(memberLists(members))});
                     });
}

Opening* MemberDialog::showScheduleClassesDialog(Opening* opening, const AppliedClass& appliedClass, QWidget* context,
                                             const QString& memberName, OnResult onResult,
                                             ScheduleClassesDialogOptions options) {
    // Made first: the save is sent for it.
    if (!opening) opening = this->opening(context);
    return showTaggedDialog(opening, context,
                     closingAll(scheduleClassesTag, std::move(options.onBackClick),
                                std::move(options.onBackgroundClick)),
                     [&](Callback back) -> QWidget* {
                         return new ScheduleClassesDialog(
                             {.onBack = std::move(back),
                              .onResult = std::move(onResult),
                              .memberName = memberName,
                              .classesModel = appliedClass,
                              .controller = BoundController<ScheduleClassesController>::fresh(),
                              .opening = opening});
                     });
}

Opening* MemberDialog::showScheduleClassesWordDialog(Opening* opening, QWidget* context, const QString& memberName, Callback onBack,
                                                 Callback onBackground, OnResult onResult,
                                                 const WordEnrolment& enrolment) {
    // `showTaggedDialog` would also make a missing opening, but only in its own copy of the
    // pointer; the factory below would then hand the dialog null.
    if (!opening) opening = this->opening(context);
    return showTaggedDialog(opening, context,
                     closingAll(scheduleClassesWordTag, std::move(onBack), std::move(onBackground)),
                     [&](Callback back) -> QWidget* {
                         return new ScheduleClassesWordDialog(
                             {.onBack = std::move(back),
                              .onResult = std::move(onResult),
                              .memberName = memberName,
                              .enrolment = enrolment,
                              .controller = BoundController<ScheduleClassesWordController>::fresh(),
                              .opening = opening});
                     });
}

Opening* MemberDialog::showEditScheduleClassesWordDialog(Opening* opening, QWidget* context, const QString& memberName, Callback onBack,
                                                     Callback onBackground, OnResult onResult,
                                                     const PlanPackage& package) {
    if (!opening) opening = this->opening(context);
    // Shares its tag with the dialog for a new word plan, so `openingOf` with that tag finds
    // whichever of the two opened last.
    return showTaggedDialog(opening, context,
                     closingAll(scheduleClassesWordTag, std::move(onBack), std::move(onBackground)),
                     [&](Callback back) -> QWidget* {
                         return new EditScheduleClassesWordDialog(
                             {.onBack = std::move(back),
                              .onResult = std::move(onResult),
                              .memberName = memberName,
                              .package = package,
                              .controller = BoundController<EditScheduleClassesWordController>::fresh(),
                              .opening = opening});
                     });
}

Opening* MemberDialog::showApplyClassesDialog(Opening* opening, QWidget* context, MembersController* members,
                                              const Member& member, ApplyOutcome outcome, Callback onBack) {
    // Made first: the form's enrolment is sent for it.
    if (!opening) opening = this->opening(context);
    // Only an older enrolment dialog is closed here; the member flow dismisses the others itself
    // before calling. Back and scrim share one callback, so both ways out lead to the same place.
    return showTaggedDialog(opening, context,
                     {.tag = applyClassesDialogTag, .closeFirst = CloseFirst::sameTag, .onBack = onBack,
                      .onBackground = onBack},
                     [&](Callback back) -> QWidget* {
                         return new ApplyClassesDialog({.onBack = std::move(back),
                                                        .member = member,
                                                        .onSuccess = std::move(outcome.onSuccess),
                                                        .onError = std::move(outcome.onError),
                                                        .opening = opening,
                                                        .members = members});
                     });
}

Opening* MemberDialog::showDTJoinClassesDialog(Opening* opening, QWidget* context, Callback onBack, Callback onBackground,
                                           OnResult onResult) {
    // A null opening needs no making beforehand, as this dialog isn't given one.
    return showTaggedDialog(opening, context,
                     closingAll(dtJoinClassesTag, std::move(onBack), std::move(onBackground)),
                     [&](Callback back) -> QWidget* {
                         return new DtJoinClassDialog(
                             {.onBack = std::move(back),
                              .onResult = std::move(onResult),
                              .controller = BoundController<DtJoinClassDialogController>::fresh(),
                              .toCreateClass = manager().toCreateClass()});
                     });
}

Opening* MemberDialog::showGenerateTrainDialog(Opening* opening, QWidget* context, Callback onBack, Callback onBackground, OnResult onResult) {
    if (!opening) opening = this->opening(context);
    // Looked up before `showTaggedDialog` starts closing dialogs, and kept in a local for the
    // factory, which runs after that.
    QWidget* area = manager().areaOr(context);
    return showTaggedDialog(opening, context,
                     closingAll(generateTrainWordTag, std::move(onBack), std::move(onBackground)),
                     [&](Callback back) -> QWidget* {
                         // The word tab's controller, in a share of its own.
                         return new AddTrainDialog(
                             {.onBack = std::move(back),
                              .onResult = std::move(onResult),
                              .pageArea = area,
                              .controller = registry().findShared<AppliedClassesWordController>(),
                              .opening = opening});
                     });
}
