#pragma once
// The one member dialog stack of the process: the entry of the dialog open
// under each tag, the default page area, and the result toast, a short
// success or failure message over the page area that closes itself after
// one second and stays above every dialog opened meanwhile.

#include "common/widget/opening.h"
#include "common/widget/overlay_slot.h"
#include "pages/members/provider/member_dialog.h"

#include <QMap>
#include <QPointer>
#include <chrono>
#include <functional>

class MemberDialogManager : public MemberDialog {
public:
    static constexpr std::chrono::milliseconds kResultToastDuration{1000};

    static MemberDialogManager& instance();

    // The pages that host member dialogs set their page area here each time
    // they draw themselves; it is none again once that page is gone.
    void setContext(QWidget* context) { _context = context; }
    QWidget* context() const { return _context; }

    const OverlaySlots::Entries& dialogEntries() const { return _dialogEntries.entries(); }

    // The way from the member dialogs to the store's double-teacher classes
    // ("去创建", "查看班级"), which the home window gives; none without one.
    void setToCreateClass(std::function<void()> toCreateClass) { _toCreateClass = std::move(toCreateClass); }
    const std::function<void()>& toCreateClass() const { return _toCreateClass; }
    // Closes every member dialog (none of their callbacks runs), then takes
    // `toClasses` when there is one.
    void leaveForClasses(const std::function<void()>& toClasses);

    // Without a page area to cover (none given and no default) nothing is
    // shown, but the listener still runs when the second has passed, so a
    // flow waiting for it goes on.
    void showToast(bool success, const QString& text, MemberToastOptions options = {});
    // The toast of an outcome whose dialog or panel went: over `context`
    // (or the default page area) while one stands, else over the window
    // where the user now is, the page it belonged to being gone.
    void showLateToast(bool success, const QString& text, QWidget* context);

    // The batch scheduling panel under `scheduleClassesTag`, after every
    // member dialog closed; back and scrim only close it.
    Opening* showMultipleScheduleClassesDialog(Opening* opening, const QList<AppliedClass>& appliedClasses, QWidget* context,
                                           const QString& memberNames, OnResult onResult);

private:
    friend class MemberDialog;
    MemberDialogManager() = default;
    MemberDialogManager(const MemberDialogManager&) = delete;
    MemberDialogManager& operator=(const MemberDialogManager&) = delete;

    QWidget* areaOr(QWidget* context) const { return context ? context : _context.data(); }
    void closeResultToast(const OverlayEntry& entry, const Callback& dismissListener);
    void endFlowsBut(const Opening* keep);
    void endWaits();

    OverlaySlots _dialogEntries;
    // The opening of the dialog last shown under each tag.
    QMap<QString, QPointer<Opening>> _openings;
    QList<QPointer<Opening>> _flows;
    QList<QPointer<Opening>> _waits;
    QPointer<QWidget> _context;
    std::function<void()> _toCreateClass;
};
