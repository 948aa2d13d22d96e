/*
 * Converts the member block, booking lines, learning records and sign-in records between JSON and
 * structs. Each fromJson goes straight to the tolerant reads with no check that the value is an
 * object first, and each toJson writes the keys its fromJson reads. Encoding passes every field
 * through orNull, so a key is written even when its field is empty.
 */
#include "data/model/member_sign_detail_model.h"

namespace model::member_sign_detail_model {

using namespace decode;
using encode::orNull;

Member Member::fromJson(const Json& json) {
    // Filled by field name, so unlike the braced returns of the other records here, the order of
    // these lines carries no meaning.
    Member m;
    m.id = tolerantInt(json, "id");
    m.name = tolerantText(json, "name");
    m.mobile = tolerantText(json, "mobile");
    m.note = tolerantText(json, "note");
    m.gender = tolerantText(json, "gender");
    m.school = tolerantText(json, "school");
    m.grade = tolerantInt(json, "grade");
    m.gradeName = tolerantText(json, "grade_name");
    m.staffId = tolerantInt(json, "staff_id");
    m.staffName = tolerantText(json, "staff_name");
    m.intend = tolerantText(json, "intend");
    m.source = tolerantText(json, "source");
    m.birthday = tolerantText(json, "birthday");
    return m;
}

Json Member::toJson() const {
    // The keys must stay spelled as in fromJson, or a record written here loses that field when it
    // is read back: staffId travels as "staff_id", for example.
    return Json{{"id", orNull(id)},           {"name", orNull(name)},         {"mobile", orNull(mobile)},
                {"note", orNull(note)},       {"gender", orNull(gender)},     {"school", orNull(school)},
                {"grade", orNull(grade)},     {"grade_name", orNull(gradeName)}, {"staff_id", orNull(staffId)},
                {"staff_name", orNull(staffName)}, {"intend", orNull(intend)}, {"source", orNull(source)},
                {"birthday", orNull(birthday)}};
}

Enroll Enroll::fromJson(const Json& json) {
    // Values go in by position, in the order the struct declares its fields. All five are texts,
    // so a swapped pair would still compile and show up only as wrong data.
    return {tolerantText(json, "grade_name"), tolerantText(json, "subject_name"), tolerantText(json, "lecture"),
            tolerantText(json, "lesson_name"), tolerantText(json, "begin_time")};
}

Json Enroll::toJson() const {
    return Json{{"grade_name", orNull(gradeName)}, {"subject_name", orNull(subjectName)},
                {"lecture", orNull(lecture)},      {"lesson_name", orNull(lessonName)},
                {"begin_time", orNull(beginTime)}};
}

Learn Learn::fromJson(const Json& json) {
    // Position matters here too: the integers belong in the third and sixth places, after content
    // and after the end time.
    return {tolerantText(json, "time"),       tolerantText(json, "content"), tolerantInt(json, "minute"),
            tolerantText(json, "start_time"), tolerantText(json, "end_time"), tolerantInt(json, "type")};
}

Json Learn::toJson() const {
    return Json{{"time", orNull(time)},           {"content", orNull(content)}, {"minute", orNull(minute)},
                {"start_time", orNull(startTime)}, {"end_time", orNull(endTime)}, {"type", orNull(type)}};
}

SignDetail SignDetail::fromJson(const Json& json) {
    // The three texts after the id look alike to the compiler, so keep sign-in before sign-out.
    return {tolerantInt(json, "id"), tolerantText(json, "class_date"), tolerantText(json, "signin_time"),
            tolerantText(json, "signout_time")};
}

Json SignDetail::toJson() const {
    return Json{{"id", orNull(id)}, {"class_date", orNull(classDate)}, {"signin_time", orNull(signinTime)},
                {"signout_time", orNull(signoutTime)}};
}

}  // namespace model::member_sign_detail_model
