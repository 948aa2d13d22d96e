// The member calls of the arrange-course page: the same service functions
// as the members page's, but a successful save or refund reloads the
// enrolment list.

#include "core/base/network/agent.h"
#include "core/base/network/latest_call.h"
#include "core/base/utils/debug_line.h"
#include "pages/arrange_course/arrange_course_controller.h"
#include "pages/members/members_controller.h"

#include <QPointer>

namespace {
Json orNull(const model::OptInt& v) { return v ? Json(*v) : Json(); }
Json orNull(const model::OptText& v) { return v ? toJsonText(*v) : Json(); }

void logReply(const Json& outcome) { debugLine(QStringLiteral("接口数据："), outcome); }
void logRequest(const Json& param) { debugLine(QStringLiteral("请求数据："), param); }
}

void ArrangeCourseController::getMemberInfo(qint64 memberId, std::function<void(const Ptr<Members>&)> callback) {
    const Json param{{"id", memberId}};
    _member->send(param, [param, callback = std::move(callback)](const Json& outcome) {
        logReply(outcome);
        Ptr<Members> member;
        if (!isErrorOutcome(outcome)) {
            try {
                member = std::make_shared<Members>(Members::fromJson(outcome));
            } catch (const std::exception&) {
            }
        }
        logRequest(param);
        if (member && callback) callback(member);
    });
}

void ArrangeCourseController::refundMoney(qint64 id, const QString& money, const QString& channel, qint64 staffId,
                                          const QString& note, ErrorText onError, Done onSuccess) {
    const Json param{
        {"id", id},
        {"money", toJsonText(money)},
        {"channel", toJsonText(channel)},
        {"staff_id", staffId},
        {"note", toJsonText(note)},
    };
    QPointer<ArrangeCourseController> self(this);
    agent().call(QStringLiteral("memberRefund"), param,
                 [self, param, onSuccess = std::move(onSuccess), onError = std::move(onError)](const QString&,
                                                                                              const Json& outcome) {
                     logReply(outcome);
                     if (isErrorOutcome(outcome)) {
                         if (onError) onError(memberErrorText(outcome));
                     } else {
                         if (onSuccess) onSuccess();
                         if (self) self->loadData();
                     }
                     logRequest(param);
                 });
}

void ArrangeCourseController::toAddOrEditMember(const QString& name, const QString& mobile, const QString& gender,
                                                const QString& school, const QString& birthday,
                                                const Ptr<Grades>& grade, const QString& intend,
                                                const Ptr<Staffs>& staff, const Ptr<Sources>& source,
                                                const QString& note, const Ptr<Members>& member, Done onSuccess,
                                                ErrorText onError) {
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
    if (member) param["id"] = orNull(member->id);
    QPointer<ArrangeCourseController> self(this);
    agent().call(member ? QStringLiteral("memberUpdate") : QStringLiteral("memberAdd"), param,
                 [self, param, onSuccess = std::move(onSuccess), onError = std::move(onError)](const QString&,
                                                                                              const Json& outcome) {
                     logReply(outcome);
                     if (isErrorOutcome(outcome)) {
                         if (onError) onError(memberErrorText(outcome));
                     } else {
                         if (onSuccess) onSuccess();
                         if (self) self->loadData();
                     }
                     logRequest(param);
                 });
}
