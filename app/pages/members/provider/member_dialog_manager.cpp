/*
 * Runs the part of the member dialog stack that outlives a single dialog: result toasts, running
 * flows and waits, and the batch scheduling panel. A toast is recorded in the same entries as the
 * dialogs, but its removal goes through the entry its own timer holds. Flows and waits are held as
 * weak pointers, so one that has already gone is skipped when the rest are closed.
 */
#include "pages/members/provider/member_dialog_manager.h"

#include "common/widget/custom_toast.h"
#include "common/widget/page_overlay_dialog.h"
#include "core/state/bound_controller.h"
#include "pages/members/dialog/multiple_schedule_classes/multiple_schedule_classes_dialog.h"
#include "pages/members/provider/member_result_toast.h"

#include <QCoreApplication>
#include <QTimer>
#include <utility>

MemberDialogManager& MemberDialogManager::instance() {
    static MemberDialogManager manager;
    return manager;
}

void MemberDialogManager::showToast(bool success, const QString& text, MemberToastOptions options) {
    OverlayEntry entry;
    if (QWidget* area = areaOr(options.context)) {
        auto* body = new MemberResultToast(success, text);
        // Seen for its whole time: the panel a flow reopens at once (the
        // member's on the "memberGet" reply) goes under it.
        entry = PageOverlayDialog::obtainOverlayDialog(
            body, area, {.alignment = Qt::AlignCenter, .isAllowBackgroundClickDismiss = false, .staysOnTop = true});
        // A null entry means the overlay did not take the body, so it is still ours to delete; the
        // timer below then only runs the listener.
        if (entry.isNull()) delete body;
        else addDialogToEntry(resultDialogTag, entry);
    }
    // Nothing cancels this close: every toast leaves one second after it
    // opened, also when a later toast took over its record.
    QTimer::singleShot(kResultToastDuration, QCoreApplication::instance(),
                       [this, entry, listener = std::move(options.dismissListener)] {
                           // The entry is captured by value: with toasts opened at 0 ms and 600
                           // ms, the first timer removes the first toast at 1000 ms and the second
                           // stays until 1600 ms.
                           closeResultToast(entry, listener);
                       });
}

void MemberDialogManager::showLateToast(bool success, const QString& text, QWidget* context) {
    if (text.isEmpty()) return;
    if (areaOr(context)) return showToast(success, text, {.context = context});
    showCustomToast(nullptr, text, {.isError = !success});
}

void MemberDialogManager::closeResultToast(const OverlayEntry& entry, const Callback& dismissListener) {
    if (!entry.isNull()) {
        entry.remove();
        // The entry is passed with the tag because a later toast may hold the record by now.
        _dialogEntries.forget(resultDialogTag, entry);
    }
    if (dismissListener) dismissListener();
}

// Closes every flow `keep` is not a step of; with null, all of them. If `keep` lies within flow A
// but not B, A stays listed and B closes.
void MemberDialogManager::endFlowsBut(const Opening* keep) {
    // Emptied before the loop, so a close that changes `_flows` cannot disturb the iteration.
    const QList<QPointer<Opening>> flows = std::exchange(_flows, {});
    for (const QPointer<Opening>& flow : flows) {
        if (!flow) continue;
        if (keep && keep->isWithin(flow)) _flows.append(flow);
        else flow->close();
    }
}

void MemberDialogManager::endWaits() {
    for (const QPointer<Opening>& wait : std::exchange(_waits, {}))
        if (wait) wait->close();
}

Opening* MemberDialogManager::showMultipleScheduleClassesDialog(Opening* opening, const QList<AppliedClass>& appliedClasses,
                                                            QWidget* context, const QString& memberNames,
                                                            OnResult onResult) {
    // Made first: the save is sent for it.
    if (!opening) opening = this->opening(context);
    return showTaggedDialog(opening, context, {.tag = scheduleClassesTag, .closeFirst = CloseFirst::all},
                     [&](Callback back) -> QWidget* {
                         // The captures are references and `onResult` is moved out, so this
                         // factory may run only once, before this call returns.
                         return new MultipleScheduleClassesDialog(
                             {.onBack = std::move(back),
                              .onResult = std::move(onResult),
                              .memberNames = memberNames,
                              .classesModelList = appliedClasses,
                              .controller = BoundController<MultipleScheduleClassesController>::fresh(),
                              .opening = opening});
                     });
}

void MemberDialogManager::leaveForClasses(const std::function<void()>& toClasses) {
    // Must come first: a dialog that `toClasses` opens would otherwise be closed too.
    dismissAllMemberDialog();
    if (toClasses) toClasses();
}
