/*
 * Converts the counts, live statuses, board rows and print requests of the class board between
 * JSON and structs. Reads are tolerant and start without an object check, and writes put out every
 * key, with empty fields passed through orNull. Board rows and print requests also carry view
 * state, which neither direction touches, so it exists only in memory.
 */
#include "data/model/member_sign_list_model.h"

namespace model::member_sign_list_model {

using namespace decode;
using encode::orNull;

Statistic Statistic::fromJson(const Json& json) {
    // All three values are integers matched to the fields by position, so reordering the struct
    // without this line would silently swap the counts.
    return {tolerantInt(json, "enroll_count"), tolerantInt(json, "sign_count"), tolerantInt(json, "member_count")};
}

Json Statistic::toJson() const {
    return Json{{"enroll_count", orNull(enrollCount)}, {"sign_count", orNull(signCount)},
                {"member_count", orNull(memberCount)}};
}

CacheData CacheData::fromJson(const Json& json) {
    CacheData c;
    // This id is what pairs a status with its board row, whose own id is read from the same key.
    c.memberId = tolerantInt(json, "member_id");
    c.print = tolerantInt(json, "print");
    c.login = tolerantInt(json, "login");
    c.page = tolerantText(json, "page");
    c.content = tolerantText(json, "content");
    c.timeDiff = tolerantInt(json, "time_diff");
    c.timeDiffAll = tolerantInt(json, "time_diff_all");
    c.contentAll = tolerantText(json, "content_all");
    c.type = tolerantInt(json, "type");
    return c;
}

Json CacheData::toJson() const {
    return Json{{"member_id", orNull(memberId)},   {"print", orNull(print)},
                {"login", orNull(login)},          {"page", orNull(page)},
                {"content", orNull(content)},      {"time_diff", orNull(timeDiff)},
                {"time_diff_all", orNull(timeDiffAll)}, {"content_all", orNull(contentAll)},
                {"type", orNull(type)}};
}

// The live status, the pop-up anchor and the select-all state are left at their defaults: a
// freshly decoded row has no status attached and select-all on. View state of an earlier row for
// the same member is not carried over.
Sign Sign::fromJson(const Json& json) {
    Sign s;
    s.memberId = tolerantInt(json, "member_id");
    s.name = tolerantText(json, "name");
    s.trial = tolerantInt(json, "trial");
    s.partnerId = tolerantInt(json, "partner_id");
    s.classDate = tolerantText(json, "class_date");
    // The key has "signin" as one word although the field is signInTime; the same goes for the
    // sign-out time.
    s.signInTime = tolerantText(json, "signin_time");
    s.signOutTime = tolerantText(json, "signout_time");
    s.isSign = tolerantInt(json, "is_sign");
    s.enroll = tolerantInt(json, "enroll");
    s.enrollTime = tolerantText(json, "enroll_time");
    return s;
}

// Encoding a row and decoding it again keeps the service's fields but resets the view state to its
// defaults.
Json Sign::toJson() const {
    return Json{{"member_id", orNull(memberId)},     {"name", orNull(name)},
                {"trial", orNull(trial)},            {"partner_id", orNull(partnerId)},
                {"class_date", orNull(classDate)},   {"signin_time", orNull(signInTime)},
                {"signout_time", orNull(signOutTime)}, {"is_sign", orNull(isSign)},
                {"enroll", orNull(enroll)},          {"enroll_time", orNull(enrollTime)}};
}

// A decoded request starts unselected, because isSelected has no key and keeps its default.
MemberPrint MemberPrint::fromJson(const Json& json) {
    MemberPrint p;
    p.member = tolerantText(json, "member");
    // Two ids are read here: this one names the member, while "id" names the request itself.
    p.memberId = tolerantInt(json, "member_id");
    p.id = tolerantInt(json, "id");
    p.name = tolerantText(json, "name");
    p.lessonId = tolerantInt(json, "lesson_id");
    // Read as text, unlike the "type" of a live status, which is an integer.
    p.type = tolerantText(json, "type");
    p.subject = tolerantText(json, "subject");
    p.time = tolerantText(json, "time");
    p.status = tolerantInt(json, "status");
    p.pdf = tolerantText(json, "pdf");
    return p;
}

Json MemberPrint::toJson() const {
    return Json{{"member", orNull(member)}, {"member_id", orNull(memberId)}, {"id", orNull(id)},
                {"name", orNull(name)},     {"lesson_id", orNull(lessonId)}, {"type", orNull(type)},
                {"subject", orNull(subject)}, {"time", orNull(time)},        {"status", orNull(status)},
                {"pdf", orNull(pdf)}};
}

}  // namespace model::member_sign_list_model
