#pragma once
// The one member dialog stack of the process: the entry of the dialog open
// under each tag, the default page area, and the result toast, a short
// success or failure message over the page area that closes itself after
// one second.

#include "common/widget/overlay_slot.h"
#include "pages/members/provider/member_dialog.h"

#include <QMap>
#include <QPointer>
#include <chrono>

class MemberDialogManager : public MemberDialog {
public:
    static constexpr std::chrono::milliseconds kResultToastDuration{1000};

    static MemberDialogManager& instance();

    // The pages that host member dialogs set their page area here each time
    // they draw themselves; it is none again once that page is gone.
    void setContext(QWidget* context) { _context = context; }
    QWidget* context() const { return _context; }

    const OverlaySlots::Entries& dialogEntries() const { return _dialogEntries.entries(); }

    // Without a page area to cover (none given and no default) nothing is
    // shown, but the listener still runs when the second has passed, so a
    // flow waiting for it goes on.
    void showToast(bool success, const QString& text, MemberToastOptions options = {});

    // The batch scheduling panel under `scheduleClassesTag`, after every
    // member dialog closed; back and scrim only close it.
    void showMultipleScheduleClassesDialog(const QList<AppliedClass>& appliedClasses, QWidget* context,
                                           const QString& memberNames, OnResult onResult);

private:
    friend class MemberDialog;
    MemberDialogManager() = default;
    MemberDialogManager(const MemberDialogManager&) = delete;
    MemberDialogManager& operator=(const MemberDialogManager&) = delete;

    QWidget* areaOr(QWidget* context) const { return context ? context : _context.data(); }
    void closeResultToast(const OverlayEntry& entry, const Callback& dismissListener);

    OverlaySlots _dialogEntries;
    QPointer<QWidget> _context;
};
