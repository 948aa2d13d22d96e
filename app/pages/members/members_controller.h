#pragma once
// The members page's state (phase chip, the four header filters, order,
// page, the last list reply) and the one way the client reaches the member
// functions of the service: list, get, add, update, refund, enrol and the
// enrolment choices.

#include "core/base/json.h"
#include "core/base/network/reply_handlers.h"
#include "core/state/controller.h"
#include "core/state/observable.h"
#include "core/state/observable_list.h"
#include "data/model/enroll_filter_data.h"
#include "data/model/members.h"

#include <QString>
#include <functional>
#include <optional>

class LatestCall;

class MembersController : public Controller {
    Q_OBJECT
public:
    using Members = model::members::Members;
    using MembersData = model::members::MembersData;
    using Phases = model::members::Phases;
    using Grades = model::members::Grades;
    using Staffs = model::members::Staffs;
    using Sources = model::members::Sources;
    using EnrollFilterData = model::enroll_filter_data::EnrollFilterData;
    template <class T> using Ptr = model::Ptr<T>;

    // An error reply reaches `onError` with memberErrorText of it.
    using Handlers = ReplyHandlers<>;

    // What the enrolment form hands over; every value is required.
    struct EnrollValues {
        qint64 memberId = 0;
        qint64 trial = 0;
        // The form's subject rows: a list of maps of text keys to integers.
        Json lessons = Json::array();
        double price = 0;
        double money = 0;
        // The channel the form chose, passed on as it is.
        Json channel;
        qint64 staffId = 0;
        qint64 lessonTimes = 0;
        QString beginDate;
        QString endDate;
        // 1 word learning, 2 qirn, anything else none.
        int courseMode = 0;
        QString note;
    };

    explicit MembersController(QObject* parent = nullptr);
    // Loads the first page.
    void onInit() override;

    Observable<int> phaseIndex{0};
    // Positions in the lists of `membersData`; -1 = no choice.
    int gradeIndex = -1;
    int staffIndex = -1;
    int intendIndex = -1;
    int sourceIndex = -1;
    Observable<bool> orderDesc{true};
    // The last list reply that decoded; read by the member dialogs for their
    // choice lists. Notifies on every reply, so the totals redraw even when a
    // reply keeps the earlier rows.
    Observable<std::optional<MembersData>> membersData;
    // The very records of the last reply's phase and member lists.
    ObservableList<Ptr<Phases>> phases;
    ObservableList<Ptr<Members>> members;
    Observable<int> page{1};
    Observable<std::optional<EnrollFilterData>> enrollFilter;

    void loadData();
    void onSelectPhases(int index);
    void toggleOrder();
    void resetPage();
    void resetSelect();

    QString getGradesName() const;
    QString getStaffsName() const;
    QString getIntendsName() const;
    QString getSourcesName() const;

    // The callback gets the member; an error or an unreadable reply calls nothing.
    // A fetch asked for while one is in flight is sent when that one has
    // answered, and only the newest one calls back: after an edit the panel
    // opens on the member as saved.
    void getMemberInfo(qint64 id, std::function<void(Ptr<Members>)> callback);
    // The handlers of the four requests below belong to the dialog that
    // asked, whose opening is the call's `context`: they run also when this
    // controller has gone meanwhile, which then misses only its own part
    // (the reload, the kept filter data), and go with the opening.
    // `member` none adds a lead, else updates that member.
    void toAddOrEditMember(const QString& name, const QString& mobile, const QString& gender, const QString& school,
                           const QString& birthday, const Ptr<Grades>& grade, const QString& intend,
                           const Ptr<Staffs>& staff, const Ptr<Sources>& source, const QString& note,
                           const Ptr<Members>& member, Handlers handlers, const QObject* context = nullptr);
    void refundMoney(qint64 id, const QString& money, const QString& channel, qint64 staffId, const QString& note,
                     Handlers handlers, const QObject* context = nullptr);
    void memberEnroll(const EnrollValues& values, Handlers handlers, const QObject* context = nullptr);
    void getEnrollFilter(ReplyHandlers<const EnrollFilterData&> handlers);

    // The parameters of the next "memberList" request.
    Json listParams() const;

private:
    void onListReply(const Json& param, const Json& outcome);

    // Sends the newest list request once the one in flight has answered, so
    // the rows always match the choice last made.
    LatestCall* _list;
    LatestCall* _member;
    LatestCall* _enrollFilter;
};

// The text of an error reply: its "errmsg", or "提交数据错误" without one.
QString memberErrorText(const Json& outcome);

// The member saves and refunds that both the members and the arrange-course
// pages offer: the requests as sent, and one reading of their replies.
// `afterSuccess` runs after `onSuccess`; its owner guards what it touches.
Json memberSaveParam(const QString& name, const QString& mobile, const QString& gender, const QString& school,
                     const QString& birthday, const model::Ptr<model::members::Grades>& grade, const QString& intend,
                     const model::Ptr<model::members::Staffs>& staff, const model::Ptr<model::members::Sources>& source, const QString& note,
                     const model::Ptr<model::members::Members>& member);
Json memberRefundParam(qint64 id, const QString& money, const QString& channel, qint64 staffId, const QString& note);
void sendMemberChange(const QString& func, const Json& param, ReplyHandlers<> handlers,
                      std::function<void()> afterSuccess, const QObject* context);
// The member with `id` ("memberGet") through `call`, which sends the newest
// ask once the one in flight has answered. The callback gets the member; an
// error or an unreadable reply calls nothing.
void fetchMember(LatestCall* call, qint64 id,
                 std::function<void(const model::Ptr<model::members::Members>&)> callback);
