#pragma once
// The arrange-course page's state: one page of the store's enrolments, the
// six filters (class type, subject, grade, trial or regular, staff member,
// scheduling state), the order by enrolment time, the ticked rows with the
// batch rule, and the member calls of the member information flow started
// from a row (their successes reload the list).

#include "core/base/json.h"
#include "core/base/network/reply_handlers.h"
#include "core/state/controller.h"
#include "core/state/observable.h"
#include "core/state/observable_list.h"
#include "data/model/arrange_response_model.h"
#include "data/model/member_schedule_filter_model.h"
#include "data/model/members.h"

#include <QStringList>
#include <functional>
#include <optional>

class LatestCall;

class ArrangeCourseController : public Controller {
    Q_OBJECT
public:
    using ScheduleItem = model::arrange_response_model::ScheduleItem;
    using ArrangeScheduleData = model::arrange_response_model::ArrangeScheduleData;
    using MemberScheduleFilterData = model::member_schedule_filter_model::MemberScheduleFilterData;
    using Grade = model::member_schedule_filter_model::Grade;
    using Subject = model::member_schedule_filter_model::Subject;
    using ClassType = model::member_schedule_filter_model::ClassType;
    using Members = model::members::Members;
    using Grades = model::members::Grades;
    using Staffs = model::members::Staffs;
    using Sources = model::members::Sources;
    template <class T> using Ptr = model::Ptr<T>;
    // An error reply reaches `onError` with memberErrorText of it.
    using Handlers = ReplyHandlers<>;

    explicit ArrangeCourseController(QObject* parent = nullptr);
    // Loads the filter options, the staff list and the first page.
    void onInit() override;

    ObservableList<Ptr<ScheduleItem>> scheduleList;
    // The last list reply that decoded: the page bar's totals. Set before
    // `scheduleList` notifies.
    std::optional<ArrangeScheduleData> scheduleData;
    Observable<int> currentPage{1};
    Observable<bool> isDesc{true};

    ObservableList<Ptr<Grade>> gradeOptions;
    ObservableList<Ptr<Subject>> subjectOptions;
    ObservableList<Ptr<ClassType>> classTypeOptions;
    // Positions in the option lists; -1 = no choice. They are kept when the
    // options are replaced.
    Observable<int> gradeIndex{-1};
    Observable<int> subjectIndex{-1};
    Observable<int> classTypeIndex{-1};
    Observable<int> typeIndex{-1};
    const QStringList trialNames{QStringLiteral("体验"), QStringLiteral("正式")};
    // Loaded once, at start; the header reads it on every redraw of the rows.
    QList<Ptr<Staffs>> staffOptions;
    int staffIndex = -1;
    const QStringList stateNames{QStringLiteral("已排课"), QStringLiteral("待排课")};
    int stateIndex = -1;

    // What the next list request sends; each is written only with its index.
    std::optional<qint64> gradeId;
    std::optional<qint64> subjectId;
    std::optional<qint64> typeId;
    // "体验", "正式", or the empty text once the type filter was cleared.
    std::optional<QString> trialText;
    std::optional<qint64> staffId;
    int scheduleState = 0;  // 0 all, 1 scheduled, 2 to be scheduled

    Observable<bool> isSelectAll{false};

    // The handlers of the three calls with handlers run also when this
    // controller has gone meanwhile; only its own part (the options, the
    // reload) is then skipped.
    void getMemberScheduleFilter(ReplyHandlers<const MemberScheduleFilterData&> handlers);
    void fetchEmployees();
    // The page `currentPage` with the current filters and order. A load asked
    // for while one is in flight is sent when that one has answered, and
    // only the newest reply is shown.
    void loadData();
    // The parameters of the next "memberScheduleList" request.
    Json listParams() const;

    // Each choice (-1 clears) reloads page 1 and returns the field's text.
    QString onSelectClassType(int index);
    QString onSelectSubject(int index);
    QString onSelectGrade(int index);
    QString onSelectType(int index);
    QString onSelectStaff(int index);
    QString onSelectState(int index);
    QString getStaffsName() const;
    QString getStateName() const;

    void toggleOrder();
    // The page bar's choice.
    void onPageChanged(int page);

    void toggleSelectAll(bool value);
    void toggleItemSelection(int index);
    // After a filter choice: the header box follows the rows present now.
    void syncSelectAll();
    QList<Ptr<ScheduleItem>> selectedItems() const;
    int selectedCount() const;
    bool hasScheduledCourse() const;
    bool isSelectedSameCourse() const;
    bool isBatchScheduleEnabled() const;
    QString batchScheduleButtonText() const;

    // The callback gets the member; an error or an unreadable reply calls
    // nothing. A fetch asked for while one is in flight is sent when that
    // one has answered, and only the newest calls back.
    void getMemberInfo(qint64 memberId, std::function<void(const Ptr<Members>&)> callback);
    // A success reloads the list after `onSuccess`.
    void refundMoney(qint64 id, const QString& money, const QString& channel, qint64 staffId, const QString& note,
                     Handlers handlers, const QObject* context = nullptr);
    // `member` none adds a lead ("memberAdd"), else updates it; options
    // without a value are sent as null. A success reloads the list.
    void toAddOrEditMember(const QString& name, const QString& mobile, const QString& gender, const QString& school,
                           const QString& birthday, const Ptr<Grades>& grade, const QString& intend,
                           const Ptr<Staffs>& staff, const Ptr<Sources>& source, const QString& note,
                           const Ptr<Members>& member, Handlers handlers, const QObject* context = nullptr);

private:
    void onListReply(const Json& param, const Json& outcome);
    void onStaffReply(const Json& outcome);
    void reloadFirstPage();

    LatestCall* _list;
    LatestCall* _member;
};
