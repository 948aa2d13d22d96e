/*
 * Decodes the member list with its filter options, and the hits of a member search. Each record
 * first requires an object and then reads its keys as optional, so the shape of an element is
 * checked while its keys may be missing. Phases, grades and intends can also be encoded, since
 * they alone have a toJson. The list reply and the search both build their rows through
 * Members::fromJson.
 */
#include "data/model/members.h"

namespace model::members {

using namespace decode;

Phases Phases::fromJson(const Json& json) {
    requireObject(json);
    // A missing count becomes 0, so cnt is a plain integer and needs no check by its users.
    return {optionalText(json, "id"), optionalText(json, "name"), defaultInt(json, "cnt", 0)};
}

Json Phases::toJson() const {
    // The count is written directly, since unlike the id and name it has a value at all times.
    return Json{{"id", encode::orNull(id)}, {"name", encode::orNull(name)}, {"cnt", cnt}};
}

Grades Grades::fromJson(const Json& json) {
    requireObject(json);
    // Grade and staff ids are integers, while phase, intend and source ids are texts; the reader
    // used must match the field's type.
    return {optionalInt(json, "id"), optionalText(json, "name")};
}

Json Grades::toJson() const { return Json{{"id", encode::orNull(id)}, {"name", encode::orNull(name)}}; }

Staffs Staffs::fromJson(const Json& json) {
    requireObject(json);
    return {optionalInt(json, "id"), optionalText(json, "name")};
}

Intends Intends::fromJson(const Json& json) {
    requireObject(json);
    return {optionalText(json, "id"), optionalText(json, "name")};
}

Json Intends::toJson() const { return Json{{"id", encode::orNull(id)}, {"name", encode::orNull(name)}}; }

Sources Sources::fromJson(const Json& json) {
    requireObject(json);
    return {optionalText(json, "id"), optionalText(json, "name")};
}

// The integer fields are id, grade and staff_id; everything else is text, including the times and
// the birthday.
Members Members::fromJson(const Json& json) {
    requireObject(json);
    Members m;
    m.id = optionalInt(json, "id");
    m.name = optionalText(json, "name");
    m.mobile = optionalText(json, "mobile");
    m.grade = optionalInt(json, "grade");
    m.gradeName = optionalText(json, "grade_name");
    m.staffId = optionalInt(json, "staff_id");
    m.staffName = optionalText(json, "staff_name");
    m.intend = optionalText(json, "intend");
    m.source = optionalText(json, "source");
    m.lastCommunicateTime = optionalText(json, "last_communicate_time");
    m.lastCommunicateInfo = optionalText(json, "last_communicate_info");
    m.phase = optionalText(json, "phase");
    m.phaseTime = optionalText(json, "phase_time");
    m.note = optionalText(json, "note");
    m.gender = optionalText(json, "gender");
    m.school = optionalText(json, "school");
    m.birthday = optionalText(json, "birthday");
    return m;
}

MembersData MembersData::fromJson(const Json& json) {
    requireObject(json);
    MembersData d;
    // The lists are held as optionals, so users must check that one is present before going
    // through it.
    d.phases = optionalObjectList<Phases>(json, "phases");
    d.grades = optionalObjectList<Grades>(json, "grades");
    d.staffs = optionalObjectList<Staffs>(json, "staffs");
    d.intends = optionalObjectList<Intends>(json, "intends");
    d.sources = optionalObjectList<Sources>(json, "sources");
    // Both totals are required, so the defaults in the struct, 0 and 1, apply only to a record
    // made without decoding.
    d.total = requiredInt(json, "total");
    d.totalPage = requiredInt(json, "total_page");
    d.members = optionalObjectList<Members>(json, "members");
    return d;
}

MembersSearchResponse MembersSearchResponse::fromJson(const Json& json) {
    // The object check happens per hit, inside Members::fromJson, and not on the result as a
    // whole.
    return {resultList<Members>(json)};
}

}  // namespace model::members
