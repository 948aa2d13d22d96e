/*
 * Decodes one page of enrolment rows together with its paging totals, and encodes a row again so
 * that it can be turned into an enrolment record. Any value of the wrong kind throws and drops the
 * whole page; absent or null keys give empty fields or the defaults.
 */
#include "data/model/arrange_response_model.h"

namespace model::arrange_response_model {

using namespace decode;
using encode::orNull;

ScheduleItem ScheduleItem::fromJson(const Json& json) {
    requireObject(json);
    ScheduleItem s;
    s.id = optionalInt(json, "id");
    s.member = optionalText(json, "member");
    s.name = optionalText(json, "name");
    s.staff = optionalText(json, "staff");
    s.type = optionalText(json, "type");
    s.beginDate = optionalText(json, "begin_date");
    s.endDate = optionalText(json, "end_date");
    s.payTime = optionalText(json, "pay_time");
    // These counters fall back to 0 when absent or null, so code using them needs no empty case.
    // Another kind still throws: 1.0 gives "expected int, got real".
    s.scheduleNo = defaultInt(json, "schedule_no", 0);
    s.signNo = defaultInt(json, "sign_no", 0);
    s.trial = defaultInt(json, "trial", 0);
    s.gradeId = optionalInt(json, "grade_id");
    s.subjectId = optionalInt(json, "subject_id");
    s.typeId = optionalInt(json, "type_id");
    s.memberId = optionalInt(json, "member_id");
    return s;
}

// Counters are written as numbers even when the service sent none, so an enrolment made from this
// has 0 there, not an empty field. `AppliedClassesModel::fromJson` ignores the extra "member",
// "staff" and "member_id". The tick in `isSelect` is left out.
Json ScheduleItem::toJson() const {
    return Json{{"id", orNull(id)},
                {"member", orNull(member)},
                {"name", orNull(name)},
                {"staff", orNull(staff)},
                {"type", orNull(type)},
                {"begin_date", orNull(beginDate)},
                {"end_date", orNull(endDate)},
                {"pay_time", orNull(payTime)},
                {"schedule_no", scheduleNo},
                {"sign_no", signNo},
                {"trial", trial},
                {"grade_id", orNull(gradeId)},
                {"subject_id", orNull(subjectId)},
                {"type_id", orNull(typeId)},
                {"member_id", orNull(memberId)}};
}

ArrangeScheduleData ArrangeScheduleData::fromJson(const Json& json) {
    requireObject(json);
    ArrangeScheduleData d;
    d.total = defaultInt(json, "total", 0);
    // Without a page count the reply is taken as a single page.
    d.totalPage = defaultInt(json, "total_page", 1);
    // Absent or null gives an empty list, but a null element inside the list throws.
    d.list = defaultObjectList<ScheduleItem>(json, "list");
    return d;
}

}  // namespace model::arrange_response_model
