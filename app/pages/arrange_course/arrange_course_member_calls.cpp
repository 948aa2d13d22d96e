// The member calls of the arrange-course page: the same service functions
// as the members page's, but a successful save or refund reloads the
// enrolment list.

#include "pages/arrange_course/arrange_course_controller.h"
#include "pages/members/members_controller.h"

#include <QPointer>

// All fetches share the one _member call, which is what makes a newer fetch replace the answer of
// an older one.
void ArrangeCourseController::getMemberInfo(qint64 memberId, std::function<void(const Ptr<Members>&)> callback) {
    fetchMember(_member, memberId, std::move(callback));
}

void ArrangeCourseController::refundMoney(qint64 id, const QString& money, const QString& channel, qint64 staffId,
                                          const QString& note, Handlers handlers, const QObject* context) {
    // The reply may arrive after this controller is gone. The guarded pointer then skips just the
    // reload, while the caller's handlers still run.
    QPointer<ArrangeCourseController> self(this);
    sendMemberChange(QStringLiteral("memberRefund"), memberRefundParam(id, money, channel, staffId, note),
                     std::move(handlers), [self] {
                         // Reloads the page being viewed with its filters kept; it does not jump
                         // back to page 1.
                         if (self) self->loadData();
                     },
                     context);
}

// The member decides twice: here it picks the request name, and in memberSaveParam it goes into
// the parameters. Both must get the same one, or an update would be sent without its member or an
// add with one.
void ArrangeCourseController::toAddOrEditMember(const QString& name, const QString& mobile, const QString& gender,
                                                const QString& school, const QString& birthday,
                                                const Ptr<Grades>& grade, const QString& intend,
                                                const Ptr<Staffs>& staff, const Ptr<Sources>& source,
                                                const QString& note, const Ptr<Members>& member,
                                                Handlers handlers, const QObject* context) {
    // Guarded for the same reason as in refundMoney.
    QPointer<ArrangeCourseController> self(this);
    sendMemberChange(member ? QStringLiteral("memberUpdate") : QStringLiteral("memberAdd"),
                     memberSaveParam(name, mobile, gender, school, birthday, grade, intend, staff, source, note, member),
                     std::move(handlers), [self] {
                         if (self) self->loadData();
                     },
                     context);
}
