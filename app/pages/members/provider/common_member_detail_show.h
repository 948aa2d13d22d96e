#pragma once
// The member detail flow, for every page that shows a member's panel (the
// members page, the class board, the arrange-course page): fetch the member,
// show the information panel over the caller's page area, and run its
// actions. After a successful action the panel comes back freshly fetched
// on the tab that shows the result; backing out of an action brings it back
// as well. Leaving the panel itself closes it and tells the caller which way
// it was left.
//
// A page area that has gone away or is no longer shown ends the flow: a
// toast's second may outlive the page, and nothing opens or reloads over it.
// So do leaving the panel and a member dialog opened from outside the flow.
// An action's answer acts on its own dialog only while that dialog shows;
// one that comes later opens and closes nothing, and a panel that shows the
// same member over the same page area then reloads the tab the action
// changed (a refund's payments, a word plan's or a training's word tab, a
// schedule's courses tab).

#include "core/base/network/reply_handlers.h"
#include "data/model/applied_classes_model.h"
#include "data/model/applied_classes_word_model.h"
#include "data/model/members.h"
#include "data/model/pay_records_model.h"
#include "pages/members/dialog/add_member_values.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class MembersController;

// The service calls that fetch, save and refund a member in the flow: the
// registered members controller's, or a page's own controller whose saves
// and refunds also reload the page's list.
struct MemberCalls {
    using Member = model::Ptr<model::members::Members>;
    using Handlers = ReplyHandlers<>;
    struct Refund {
        qint64 id = 0;
        QString money;
        QString channel;
        qint64 staffId = 0;
        QString note;
    };

    std::function<void(qint64 id, std::function<void(const Member&)> callback)> getMemberInfo;
    // `opening`: what the save is made for, its call's context.
    std::function<void(const QObject* opening, const AddMemberValues& values, const Member& member, Handlers handlers)>
        toAddOrEditMember;
    std::function<void(const QObject* opening, const Refund& refund, Handlers handlers)> refundMoney;

    // The calls of whichever controller `controllerNow` gives when a call is
    // made; none sends nothing.
    template <class Resolve>
    static MemberCalls through(Resolve controllerNow) {
        return {
            .getMemberInfo =
                [controllerNow](qint64 id, std::function<void(const Member&)> callback) {
                    if (auto* c = controllerNow()) c->getMemberInfo(id, std::move(callback));
                },
            .toAddOrEditMember =
                [controllerNow](const QObject* opening, const AddMemberValues& v, const Member& member,
                                Handlers handlers) {
                    if (auto* c = controllerNow())
                        c->toAddOrEditMember(v.name, v.mobile, v.gender, v.school, v.birthday, v.grade, v.intend,
                                             v.staff, v.source, v.note, member, std::move(handlers), opening);
                },
            .refundMoney =
                [controllerNow](const QObject* opening, const Refund& r, Handlers handlers) {
                    if (auto* c = controllerNow())
                        c->refundMoney(r.id, r.money, r.channel, r.staffId, r.note, std::move(handlers), opening);
                },
        };
    }
    // The calls of `controller` while it exists.
    template <class C>
    static MemberCalls of(C* controller) {
        return through([guard = QPointer<C>(controller)] { return guard.data(); });
    }
};

struct MemberDetailOptions {
    // Runs after every successful edit and refund of the flow, however often
    // the panel was opened again before.
    std::function<void()> onSuccessRefresh;
    std::optional<int> tabIndex;  // the panel's first tab; none = 0
    // Where the member is fetched, saved and refunded; none = the registered
    // members controller.
    std::optional<MemberCalls> calls;
    // Offers the double-teacher tab's "加入班级"; without it the link does
    // nothing.
    bool offersJoin = false;
    // Runs after a lesson scheduling or a double-teacher join succeeded,
    // once its toast is gone and the panel is back.
    std::function<void()> onEnrolmentsChanged;
};

class CommonMemberDetailShow {
public:
    using Member = model::Ptr<model::members::Members>;
    using Record = model::Ptr<model::pay_records_model::PayRecordsModel>;
    using Callback = std::function<void()>;
    using WordEnrolment = model::Ptr<model::applied_classes_word_model::MemberEnrollWordData>;
    using PlanPackage = model::Ptr<model::applied_classes_word_model::Packages>;
    using AppliedClass = model::Ptr<model::applied_classes_model::AppliedClassesModel>;

    // The panel's tabs.
    static constexpr int kFollowUpsTab = 0;
    static constexpr int kCoursesTab = 1;
    static constexpr int kWordTab = 2;
    static constexpr int kDoubleTeacherTab = 3;
    static constexpr int kPayRecordsTab = 4;

    CommonMemberDetailShow() = delete;

    // `member` needs only its id; the shown one is fetched with "memberGet".
    // A members controller is registered first when none is: the edit,
    // refund and enrolment forms read their choice lists from it.
    static void showMemberDetailsDialog(const Member& member, QWidget* context, Callback onBackClick,
                                        Callback onBackgroundClick, MemberDetailOptions options = {});

    // A late outcome's reload: the information panel that shows `member`
    // over `pageArea` now (one opened again after the action's went) loads
    // `tab` anew, if it has made that tab; nothing when no such panel shows.
    static void reloadShownTab(const Member& member, QWidget* pageArea, int tab);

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
