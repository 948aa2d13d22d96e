#pragma once
// The member detail flow for pages other than the members page (the class
// board shows the member of a board card this way): fetch the member, show
// the information panel over the caller's page area, and run its actions.
// After a successful action the panel comes back freshly fetched on the tab
// that shows the result; backing out of an action brings it back as well.
// Leaving the panel itself closes it and tells the caller which way it was
// left. `onSuccessRefresh` runs after every successful edit and refund of the flow,
// however often the panel was opened again before.
//
// A page area that has gone away ends the flow: nothing opens over it.

#include "data/model/applied_classes_model.h"
#include "data/model/applied_classes_word_model.h"
#include "data/model/members.h"
#include "data/model/pay_records_model.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class MembersController;

struct MemberDetailOptions {
    std::function<void()> onSuccessRefresh;
    std::optional<int> tabIndex;  // the panel's first tab; none = 0
};

class CommonMemberDetailShow {
public:
    using Member = model::Ptr<model::members::Members>;
    using Record = model::Ptr<model::pay_records_model::PayRecordsModel>;
    using Callback = std::function<void()>;
    using WordEnrolment = model::Ptr<model::applied_classes_word_model::MemberEnrollWordData>;
    using PlanPackage = model::Ptr<model::applied_classes_word_model::Packages>;

    CommonMemberDetailShow() = delete;

    // `member` needs only its id; the shown one is fetched with "memberGet".
    static void showMemberDetailsDialog(const Member& member, QWidget* context, Callback onBackClick,
                                        Callback onBackgroundClick, MemberDetailOptions options = {});

    // Edit the member: every member dialog closes and the form opens filled
    // from `member`; backing out or saving brings the panel back, and the
    // save's reply brings it back once more with its toast.
    static void toEditMem(MembersController* controller, QWidget* context, const Member& member,
                          Callback onBackClick, Callback onBackgroundClick, Callback onSuccessRefresh);

    // Refund one payment record: the refund panel, then "memberRefund"
    // through the members controller; back and scrim bring the panel back on
    // the payments tab, as does the end of the success toast.
    static void toPayRefund(MembersController* controller, QWidget* context, const Record& record,
                            const Member& member, Callback onBackClick, Callback onBackgroundClick,
                            Callback onSuccessRefresh);

    // Enrol the member: every member dialog closes and the enrolment panel
    // opens; a success closes it and brings the panel back at once on the
    // tab that shows the new enrolment, backing out brings it back on
    // `tabIndex`, the tab it was left on. The panel sends the enrolment
    // through `controller`.
    static void toApply(MembersController* controller, QWidget* context, const Member& member, int tabIndex,
                        Callback onBackClick, Callback onBackgroundClick, Callback onSuccessRefresh = {});

    using AppliedClass = model::Ptr<model::applied_classes_model::AppliedClassesModel>;
    // Schedule the lessons of one enrolment: the scheduling panel under the
    // member's name; a saved schedule closes it with "排课成功" and brings the
    // panel back on the courses tab when the toast is gone; a refusal shows
    // its message and leaves the scheduling panel open; back and scrim bring
    // the panel back on the courses tab at once. `onSuccessRefresh` travels
    // on with the panel it brings back.
    static void toScheduleClasses(QWidget* context, const AppliedClass& appliedClass, const Member& member,
                                  Callback onBackClick, Callback onBackgroundClick, Callback onSuccessRefresh = {});

    // A new word plan for one word enrolment: every member dialog closes and
    // the scheduling panel opens; a success closes it with "排课成功" and
    // brings the panel back on the word tab when the toast is gone, a
    // failure says why over the scheduling panel, which stays; back and
    // scrim bring the panel back on the word tab.
    static void toScheduleClassesWord(QWidget* context, const WordEnrolment& enrolment, const Member& member,
                                      Callback onBackClick, Callback onBackgroundClick);

    // A change of one plan package, the same way with "修改学习计划成功";
    // the editing panel tells of its own failures.
    static void toEditScheduleClassesWord(QWidget* context, const PlanPackage& package, const Member& member,
                                          Callback onBackClick, Callback onBackgroundClick);

    // Special training: every member dialog closes and the training dialog
    // opens; a generated training closes it with "已生成" and brings the
    // panel back on the word tab when the toast is gone, a failure says why
    // over the dialog, which stays; back and scrim bring the panel back on
    // the word tab.
    static void toGenerateTrainWord(QWidget* context, const Member& member, Callback onBackClick,
                                    Callback onBackgroundClick);
};
