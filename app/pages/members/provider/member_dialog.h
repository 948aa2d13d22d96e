#pragma once
// The operations of the member dialog stack: every member-related dialog is
// a page overlay recorded under a fixed tag. A show operation closes what
// must close first (its own tag, or every member dialog), creates the
// dialog with the stack's back callback, opens it at the right edge of the
// page area and records it. The dialog's opening is made by the caller
// before the dialog's callbacks (`opening`), so that they act on this
// dialog or nothing, and handed to the show operation, which gives it the
// entry and returns it: whoever acts on the dialog after a wait (a reply)
// does so through that opening, never through the tag. A show operation
// given none makes one. The stack's back callback closes the tag and
// then runs the caller's back callback; a scrim tap removes the entry, then
// the stack forgets the tag and runs the caller's scrim callback.
//
// `MemberDialogManager` is the one object that mixes these operations in;
// they act on its record of entries and its default page area.

#include "common/widget/overlay_entry.h"
#include "data/model/applied_classes_model.h"
#include "data/model/applied_classes_word_model.h"
#include "data/model/members.h"
#include "data/model/pay_records_model.h"
#include "pages/members/dialog/add_member_values.h"

#include <QString>
#include <functional>
#include <optional>

class MemberDialogManager;
class MembersController;
class Opening;
class QWidget;

// The named arguments of the result toast (outside the class so that they
// can be defaulted in its declarations).
struct MemberResultOptions {
    std::function<void()> dismissListener;  // runs once, right after the toast closed
    bool showSuccess = true;
};
struct MemberInfoDialogOptions {
    std::function<void()> onBackClick;        // after the panel closed by its back arrow
    std::function<void()> onBackgroundClick;  // after the panel closed by a scrim tap
    // The schedule link of an applied class (courses tab), with the member shown.
    std::function<void(const model::Ptr<model::applied_classes_model::AppliedClassesModel>&,
                       const model::Ptr<model::members::Members>&)>
        onScheduleClasses;
    // The word-learning tab's schedule and add-plan links, with the word enrolment and the member.
    std::function<void(const model::Ptr<model::applied_classes_word_model::MemberEnrollWordData>&,
                       const model::Ptr<model::members::Members>&)>
        onScheduleWord;
    // The word-learning tab's edit icon of a plan package, with the package and the member.
    std::function<void(const model::Ptr<model::applied_classes_word_model::Packages>&,
                       const model::Ptr<model::members::Members>&)>
        onEditScheduleWord;
    // The word-learning tab's "生成练习", with the member shown.
    std::function<void(const model::Ptr<model::members::Members>&)> onGenerateTrain;
    // The payments tab's "退费", with the record and the member shown.
    std::function<void(const model::Ptr<model::pay_records_model::PayRecordsModel>&,
                       const model::Ptr<model::members::Members>&)>
        onRefund;
    // The double-teacher tab's "加入班级"; absent, it does nothing.
    std::function<void(const model::Ptr<model::members::Members>&)> toDTJoinClasses;
};
struct ScheduleClassesDialogOptions {
    std::function<void()> onBackClick;        // after the dialog closed by its back arrow
    std::function<void()> onBackgroundClick;  // after the dialog closed by a scrim tap
};
struct AddMemberDialogOptions {
    model::Ptr<model::members::Members> member;  // none: a lead is added
    std::function<void()> onBackClick;           // after the form closed by its back arrow or its save
    std::function<void()> onBackgroundClick;     // after the form closed by a scrim tap
};
struct MemberToastOptions {
    QWidget* context = nullptr;
    std::function<void()> dismissListener;
};

class MemberDialog {
public:
    static inline const QString memberInfoDialogTag = QStringLiteral("memberInfoDialogTag");
    static inline const QString applyClassesDialogTag = QStringLiteral("applyClassesDialogTag");
    static inline const QString addMemberDialogTag = QStringLiteral("addMemberDialogTag");
    static inline const QString scheduleClassesTag = QStringLiteral("scheduleClassesTag");
    static inline const QString scheduleClassesWordTag = QStringLiteral("scheduleClassesWordTag");
    static inline const QString generateTrainWordTag = QStringLiteral("generateTrainWordTag");
    static inline const QString dtJoinClassesTag = QStringLiteral("dtJoinClassesTag");
    static inline const QString refundDialogTag = QStringLiteral("refundDialogTag");
    static inline const QString resultDialogTag = QStringLiteral("resultDialogTag");

    using Callback = std::function<void()>;

    // What closes before a dialog opens.
    enum class CloseFirst {
        sameTag,  // only an earlier dialog of the same tag
        all,      // every member dialog, a result toast still up included
    };

    using Member = model::Ptr<model::members::Members>;
    using OnApply = std::function<void(const Member&, int tabIndex)>;
    using OnEdit = std::function<void(const Member&)>;
    using PayRecord = model::Ptr<model::pay_records_model::PayRecordsModel>;
    // Record id, amount text as typed, channel name, operator id, note.
    using OnRefundConfirm = std::function<void(qint64 id, const QString& money, const QString& channel,
                                               qint64 staffId, const QString& note)>;

    struct TaggedDialog {
        QString tag;
        CloseFirst closeFirst = CloseFirst::sameTag;
        Callback onBack;        // the caller's back callback, optional
        Callback onBackground;  // the caller's scrim callback, optional
    };
    // Builds the dialog; `back` is the stack's back callback for its back control.
    using DialogFactory = std::function<QWidget*(Callback back)>;

    // Records the entry under the tag; an entry recorded there before is
    // replaced without being closed.
    void addDialogToEntry(const QString& tag, const OverlayEntry& entry);
    // Removes the entry of the tag if it is still shown and forgets the tag;
    // an entry that is no longer shown stays recorded. For a tap only: what
    // closes after a wait closes by its opening, whatever the tag holds then.
    void dismissDialog(const QString& tag);
    // Forgets the tag; its entry is already gone.
    void dismissDialogFromEntry(const QString& tag);
    // Removes every recorded entry still shown, then forgets all tags. Every
    // flow ends with them, but the one `keep` is a step of.
    void dismissAllMemberDialog(const Opening* keep = nullptr);
    // The opening of the dialog shown under the tag, or none.
    Opening* openingOf(const QString& tag) const;

    // A flow of dialogs (one member's detail flow) as one opening over
    // `context`: it ends with the page, when every member dialog closes and
    // when a member dialog opens that is not the flow's own, so a flow's
    // wait (a fetch, a toast's second) that ends after that opens nothing.
    Opening* beginFlow(QWidget* context);
    // An opening that ends when the next member dialog other than an
    // information panel opens, or every member dialog closes: a wait of a
    // flow whose panel may come back meanwhile, but no other step.
    Opening* untilNextAction(Opening* flow);
    // The opening of a dialog about to be shown over `context` (the default
    // page area when none), a step of `flow` when one is given: a step's
    // dialog ends no flow it belongs to. Made before the dialog's callbacks.
    Opening* opening(QWidget* context, Opening* flow = nullptr);

    // The steps every show operation runs, over `context` or, when none is
    // given, over the default page area.
    Opening* showTaggedDialog(Opening* opening, QWidget* context, const TaggedDialog& dialog, const DialogFactory& create);

    // The member information panel under `memberInfoDialogTag`, replacing
    // one already open; `tabIndex` is the tab shown first (none = 0).
    Opening* showMemberInfoDialog(Opening* opening, QWidget* context, const Member& member, OnApply onApply, OnEdit onEdit,
                              std::optional<int> tabIndex = std::nullopt, MemberInfoDialogOptions options = {});

    // The refund panel for one payment record under `refundDialogTag`,
    // after every member dialog closed; it stays open on confirm. Its
    // operator choices are the staff of `members`' last list reply.
    Opening* showRefundDialog(Opening* opening, QWidget* context, MembersController* members, const Member& member, Callback onBack,
                          Callback onBackground, OnRefundConfirm onConfirm, const PayRecord& record);

    // The add and edit member form under `addMemberDialogTag`, replacing
    // one already open; other member dialogs stay. Its choices come from
    // `members`' last list reply.
    Opening* showAddOrEditMemberDialog(Opening* opening, QWidget* context, MembersController* members, AddMemberConfirm onConfirm,
                                   AddMemberDialogOptions options = {});

    using AppliedClass = model::Ptr<model::applied_classes_model::AppliedClassesModel>;
    using OnResult = std::function<void(bool ok, const QString& message)>;
    // The scheduling panel of one enrolment under `scheduleClassesTag`, after
    // every member dialog closed. It never closes itself: `onResult` tells
    // the outcome of a confirm.
    Opening* showScheduleClassesDialog(Opening* opening, const AppliedClass& appliedClass, QWidget* context, const QString& memberName,
                                   OnResult onResult, ScheduleClassesDialogOptions options = {});
    using WordEnrolment = model::Ptr<model::applied_classes_word_model::MemberEnrollWordData>;
    using PlanPackage = model::Ptr<model::applied_classes_word_model::Packages>;

    // The word-plan scheduling panel for one word enrolment under
    // `scheduleClassesWordTag`, after every member dialog closed.
    Opening* showScheduleClassesWordDialog(Opening* opening, QWidget* context, const QString& memberName, Callback onBack,
                                       Callback onBackground, OnResult onResult, const WordEnrolment& enrolment);
    // The word-plan editing panel for one plan package, under the same tag.
    Opening* showEditScheduleClassesWordDialog(Opening* opening, QWidget* context, const QString& memberName, Callback onBack,
                                           Callback onBackground, OnResult onResult, const PlanPackage& package);

    // The training dialog under `generateTrainWordTag`, after every member
    // dialog closed. It never closes itself: `onResult` tells the outcome.
    Opening* showGenerateTrainDialog(Opening* opening, QWidget* context, Callback onBack, Callback onBackground, OnResult onResult);

    using OnApplySuccess = std::function<void(int tabIndex)>;
    // An enrolment's success (with the tab that shows it) or its failure.
    struct ApplyOutcome {
        OnApplySuccess onSuccess;
        std::function<void(const QString& message)> onError;
    };
    // The enrolment panel under `applyClassesDialogTag`, replacing one
    // already open; other member dialogs stay. Its back arrow and the scrim
    // both close it and call `onBack`; a success is only reported (also one
    // that comes after it closed), the caller closes it. `members` sends the
    // enrolment and gives the staff choices.
    Opening* showApplyClassesDialog(Opening* opening, QWidget* context, MembersController* members,
                                    const Member& member, ApplyOutcome outcome, Callback onBack = {});

    // The join-class panel under `dtJoinClassesTag`, after every member
    // dialog closed. Back and scrim close it and call `onBack` or
    // `onBackground`; it never closes itself: `onResult` tells a join.
    Opening* showDTJoinClassesDialog(Opening* opening, QWidget* context, Callback onBack, Callback onBackground, OnResult onResult);

    // The result toast over `context` (the default page area when none).
    void showResultDialog(QWidget* context, const QString& text, MemberResultOptions options = {});

protected:
    MemberDialog() = default;
    ~MemberDialog() = default;

private:
    MemberDialogManager& manager();
};
