/*
 * Sends the member requests and turns the replies into page state or into calls of the asking
 * dialog's handlers. The list, single members and the enrolment choices each go through a
 * LatestCall of their own, while saves, refunds and enrolments go straight to the agent.
 * loadData() reads the filters, order and page at the moment it is called, so they must be set
 * before it. A successful save or refund loads the list again, whereas an enrolment only runs its
 * handlers.
 */
#include "pages/members/members_controller.h"

#include "core/base/network/agent.h"
#include "core/base/network/latest_call.h"
#include "core/base/utils/debug_line.h"

#include <QPointer>

namespace {

using model::List;
using model::OptInt;
using model::OptText;

const char* const kDefaultError = "提交数据错误";

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// An absent value becomes a JSON null, so its key stays in the request.
Json orNull(const OptInt& v) { return v ? Json(*v) : Json(); }
Json orNull(const OptText& v) { return v ? toJsonText(*v) : Json(); }

// The entry at `index` of a list of `MembersData`, or none when there is no
// data, no such list or no such position.
template <class T>
const T* entryAt(const std::optional<model::members::MembersData>& data,
                 std::optional<List<T>> model::members::MembersData::*list, int index) {
    // Both the -1 of no choice and a position past the end give null; the latter can occur when a
    // newer reply brings a shorter list. The pointer returned is not an owner and is good only
    // while `data` keeps that entry.
    if (!data || index < 0) return nullptr;
    const std::optional<List<T>>& items = (*data).*list;
    if (!items || index >= items->size()) return nullptr;
    return items->at(index).get();
}

// No choice and an entry without an id look the same to the service: both are sent as null.
template <class T>
Json idAt(const std::optional<model::members::MembersData>& data,
          std::optional<List<T>> model::members::MembersData::*list, int index) {
    const T* entry = entryAt(data, list, index);
    return entry ? orNull(entry->id) : Json();
}

template <class T>
QString nameAt(const std::optional<model::members::MembersData>& data,
               std::optional<List<T>> model::members::MembersData::*list, int index, const char* fallback) {
    const T* entry = entryAt(data, list, index);
    // The fallback also covers an entry without a name, but a name that is present and empty is
    // returned as it is.
    return entry && entry->name ? *entry->name : text(fallback);
}

QString appOf(int courseMode) {
    if (courseMode == 1) return QStringLiteral("word");
    if (courseMode == 2) return QStringLiteral("qirn");
    return QString();
}

void logReply(const Json& outcome) { debugLine(text("接口数据："), outcome); }
void logRequest(const Json& param) { debugLine(text("请求数据："), param); }

}  // namespace

QString memberErrorText(const Json& outcome) {
    const QString message = errorTextOf(outcome).value_or(QString());
    // An error text that is present but empty is replaced too, so the dialog has something to
    // show.
    return message.isEmpty() ? text(kDefaultError) : message;
}

Json memberSaveParam(const QString& name, const QString& mobile, const QString& gender, const QString& school,
                     const QString& birthday, const model::Ptr<model::members::Grades>& grade, const QString& intend,
                     const model::Ptr<model::members::Staffs>& staff, const model::Ptr<model::members::Sources>& source, const QString& note,
                     const model::Ptr<model::members::Members>& member) {
    Json param{
        {"name", toJsonText(name)},
        {"mobile", toJsonText(mobile)},
        {"gender", toJsonText(gender)},
        {"school", toJsonText(school)},
        {"birthday", toJsonText(birthday)},
        {"grade_id", grade ? orNull(grade->id) : Json()},
        {"intend", toJsonText(intend)},
        {"staff_id", staff ? orNull(staff->id) : Json()},
        {"source", source ? orNull(source->id) : Json()},
        {"note", toJsonText(note)},
    };
    // Only an update carries the "id" key; for a new lead it is left out altogether and not sent
    // as null.
    if (member) param["id"] = orNull(member->id);
    return param;
}

Json memberRefundParam(qint64 id, const QString& money, const QString& channel, qint64 staffId, const QString& note) {
    return Json{
        {"id", id},
        {"money", toJsonText(money)},
        {"channel", toJsonText(channel)},
        {"staff_id", staffId},
        {"note", toJsonText(note)},
    };
}

void sendMemberChange(const QString& func, const Json& param, ReplyHandlers<> handlers,
                      std::function<void()> afterSuccess, const QObject* context) {
    // The handlers belong to the dialog that asked (its opening is the
    // context), and run even when the controller has gone meanwhile.
    agent().call(func, param, context,
                 [param, handlers = std::move(handlers), afterSuccess = std::move(afterSuccess)](
                     const QString&, const Json& outcome) {
                     logReply(outcome);
                     if (isErrorOutcome(outcome)) {
                         handlers.fail(memberErrorText(outcome));
                     } else {
                         handlers.succeed();
                         // An empty function is allowed here; calling one without this check would
                         // throw.
                         if (afterSuccess) afterSuccess();
                     }
                     // Logs the copy captured by the lambda, since the caller's object may be gone
                     // by the time the reply arrives.
                     logRequest(param);
                 });
}

// Each request name has its own LatestCall, so fetching a member does not wait for a list load.
// They are children of the controller and go with it.
MembersController::MembersController(QObject* parent)
    : Controller(parent), _list(new LatestCall(QStringLiteral("memberList"), this)),
      _member(new LatestCall(QStringLiteral("memberGet"), this)),
      _enrollFilter(new LatestCall(QStringLiteral("memberEnrollFilter"), this)) {}

void MembersController::onInit() { loadData(); }

Json MembersController::listParams() const {
    using MD = MembersData;
    const auto& data = membersData();
    // The filters are sent as ids looked up in the last decoded reply, not as positions: with
    // gradeIndex 2 the id of the third grade goes out. Before the first reply there are no lists,
    // so phase, grade, staff, intend and sources are all null, with page 1 and DESC as the
    // defaults.
    return Json{
        {"phase", idAt(data, &MD::phases, phaseIndex())},
        {"grade", idAt(data, &MD::grades, gradeIndex)},
        {"staff_id", idAt(data, &MD::staffs, staffIndex)},
        {"intend", idAt(data, &MD::intends, intendIndex)},
        {"sources", idAt(data, &MD::sources, sourceIndex)},
        {"page", page()},
        {"order", orderDesc() ? "DESC" : "ASC"},
    };
}

void MembersController::loadData() {
    // The parameters are fixed at this point; a filter changed later needs its own loadData() to
    // take effect.
    const Json param = listParams();
    _list->send(param, [this, param](const Json& outcome) { onListReply(param, outcome); });
}

void MembersController::onListReply(const Json& param, const Json& outcome) {
    logReply(outcome);
    if (!isErrorOutcome(outcome)) {
        try {
            // Decoded into a local first, so that a throw leaves membersData and both lists as
            // they were.
            MembersData data = MembersData::fromJson(outcome);
            // Taken out before the move below, after which `data` can no longer be relied on to
            // hold them.
            const std::optional<List<Phases>> newPhases = data.phases;
            const std::optional<List<Members>> newMembers = data.members;
            membersData = std::move(data);
            // membersData is replaced as a whole, but the two lists only when the reply has them.
            // A list that is present and empty does clear the rows; a missing one leaves them.
            if (newPhases) phases.assign(*newPhases);
            if (newMembers) members.assign(*newMembers);
        } catch (const std::exception&) {
            // An unreadable reply keeps what is shown.
        }
    }
    logRequest(param);
}

void MembersController::onSelectPhases(int index) {
    phaseIndex = index;
    // The old page number counted within the former phase, so the new one starts at page 1. Both
    // values must be set before loadData() reads them.
    page = 1;
    loadData();
}

// The page stays as it is: on page 3 the next request asks for page 3 in the other order.
void MembersController::toggleOrder() {
    orderDesc = !orderDesc();
    loadData();
}

// Sends nothing itself; the new page counts from the next loadData().
void MembersController::resetPage() { page = 1; }

// Puts the choices back to their starting values without a request, so a caller that wants
// matching rows has to call loadData() afterwards. The phase goes back to position 0, whereas the
// four header filters go to -1, no choice.
void MembersController::resetSelect() {
    page = 1;
    phaseIndex = 0;
    gradeIndex = -1;
    staffIndex = -1;
    intendIndex = -1;
    sourceIndex = -1;
    orderDesc = true;
    // The four filter positions are plain ints that announce no change, so the notice is given
    // through the member list.
    members.refresh();
}

// With gradeIndex -1 there is no entry and the result is "年级"; with 0 it is the first grade's
// name. The three getters below work the same way.
QString MembersController::getGradesName() const {
    return nameAt(membersData(), &MembersData::grades, gradeIndex, "年级");
}
QString MembersController::getStaffsName() const {
    return nameAt(membersData(), &MembersData::staffs, staffIndex, "督导");
}
QString MembersController::getIntendsName() const {
    return nameAt(membersData(), &MembersData::intends, intendIndex, "意愿");
}
QString MembersController::getSourcesName() const {
    return nameAt(membersData(), &MembersData::sources, sourceIndex, "来源");
}

void MembersController::getMemberInfo(qint64 id, std::function<void(Ptr<Members>)> callback) {
    fetchMember(_member, id, std::move(callback));
}

void fetchMember(LatestCall* call, qint64 id, std::function<void(const model::Ptr<model::members::Members>&)> callback) {
    using model::members::Members;
    const Json param{{"id", id}};
    call->send(param, [param, callback = std::move(callback)](const Json& outcome) {
        logReply(outcome);
        // Stays null after an error reply as well as after one that cannot be decoded, so the
        // single check at the end covers both.
        model::Ptr<Members> member;
        if (!isErrorOutcome(outcome)) {
            try {
                member = std::make_shared<Members>(Members::fromJson(outcome));
            } catch (const std::exception&) {
            }
        }
        logRequest(param);
        // Called outside the try block, so an exception thrown by the callback is not swallowed as
        // a decoding failure.
        if (member && callback) callback(member);
    });
}

void MembersController::toAddOrEditMember(const QString& name, const QString& mobile, const QString& gender,
                                          const QString& school, const QString& birthday, const Ptr<Grades>& grade,
                                          const QString& intend, const Ptr<Staffs>& staff,
                                          const Ptr<Sources>& source, const QString& note,
                                          const Ptr<Members>& member, Handlers handlers, const QObject* context) {
    // Settled now and captured as a bool, because the reply needs only this and not the member.
    const bool adding = !member;
    // The reply may arrive after the controller is deleted. The QPointer is null by then, which
    // skips the reset and the reload, while the dialog's handlers have already run.
    QPointer<MembersController> self(this);
    sendMemberChange(adding ? QStringLiteral("memberAdd") : QStringLiteral("memberUpdate"),
                     memberSaveParam(name, mobile, gender, school, birthday, grade, intend, staff, source, note, member),
                     std::move(handlers), [self, adding] {
                         if (!self) return;
                         // After an add the filters and the page return to their defaults before
                         // the reload reads them; after an update the user stays on the same page
                         // with the same filters.
                         if (adding) self->resetSelect();
                         self->loadData();
                     },
                     context);
}

void MembersController::refundMoney(qint64 id, const QString& money, const QString& channel, qint64 staffId,
                                    const QString& note, Handlers handlers, const QObject* context) {
    QPointer<MembersController> self(this);
    sendMemberChange(QStringLiteral("memberRefund"), memberRefundParam(id, money, channel, staffId, note),
                     std::move(handlers), [self] {
                         // The filters and the page are kept, so the rows on show are loaded again
                         // with the refund taken into account.
                         if (self) self->loadData();
                     }, context);
}

void MembersController::memberEnroll(const EnrollValues& v, Handlers handlers, const QObject* context) {
    // The lessons travel as JSON text inside the request and not as a nested list: an empty list
    // is sent as the string "[]". A courseMode of 1 makes the app "word", 2 makes it "qirn", and
    // any other value such as 0 gives an empty text.
    Json param{
        {"id", v.memberId},
        {"trial", v.trial},
        {"lessons", v.lessons.dump()},
        {"price", v.price},
        {"money", v.money},
        {"channel", v.channel},
        {"cost_type", 0},
        {"staff_id", v.staffId},
        {"lesson_times", v.lessonTimes},
        {"begin_date", toJsonText(v.beginDate)},
        {"end_date", toJsonText(v.endDate)},
        {"app", toJsonText(appOf(v.courseMode))},
    };
    // An empty note leaves the key out, unlike in memberRefundParam(), which includes it every
    // time.
    if (!v.note.isEmpty()) param["note"] = toJsonText(v.note);
    // Nothing of the controller is captured, so the reply needs no guard against its deletion.
    agent().call(QStringLiteral("memberEnroll"), param, context,
                 [param, handlers = std::move(handlers)](const QString&, const Json& outcome) {
                     logReply(outcome);
                     if (isErrorOutcome(outcome))
                         handlers.fail(memberErrorText(outcome));
                     else
                         handlers.succeed();
                     logRequest(param);
                 });
}

void MembersController::getEnrollFilter(ReplyHandlers<const EnrollFilterData&> handlers) {
    QPointer<MembersController> self(this);
    // A form reopened while the last one's lists are on their way waits for
    // them and then asks again, rather than being refused for the name.
    _enrollFilter->send(Json::object(), [self, handlers = std::move(handlers)](const Json& outcome) {
        logReply(outcome);
        if (isErrorOutcome(outcome)) {
            handlers.fail(memberErrorText(outcome));
        } else {
            try {
                EnrollFilterData data = EnrollFilterData::fromJson(outcome);
                // Stored before the handler runs, so a handler that reads enrollFilter finds the
                // new choices there.
                if (self) self->enrollFilter = data;
                // The handler gets a reference to a local of this block and must copy whatever it
                // wants to keep.
                handlers.succeed(data);
            } catch (const std::exception&) {
            }
        }
        debugLine(text("请求数据："), text("{}"));
    });
}
