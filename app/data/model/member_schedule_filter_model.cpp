/*
 * Decodes the option lists of the scheduling filter and writes single options back to JSON. The
 * three option types share one shape, an id and a name, so their methods all go through the two
 * helpers below. The filter itself is only decoded: each of its lists is built through the
 * fromJson of its own option type.
 */
#include "data/model/member_schedule_filter_model.h"

namespace model::member_schedule_filter_model {

using namespace decode;

namespace {
// The braces fill T by position, so T must be an aggregate that declares the integer id first and
// the name second.
template <class T> T option(const Json& json) {
    requireObject(json);
    return {requiredInt(json, "id"), requiredText(json, "name")};
}
Json optionJson(qint64 id, const QString& name) { return Json{{"id", id}, {"name", toJsonText(name)}}; }
}  // namespace

Grade Grade::fromJson(const Json& json) { return option<Grade>(json); }
Json Grade::toJson() const { return optionJson(id, name); }
Subject Subject::fromJson(const Json& json) { return option<Subject>(json); }
Json Subject::toJson() const { return optionJson(id, name); }
ClassType ClassType::fromJson(const Json& json) { return option<ClassType>(json); }
Json ClassType::toJson() const { return optionJson(id, name); }

MemberScheduleFilterData MemberScheduleFilterData::fromJson(const Json& json) {
    requireObject(json);
    MemberScheduleFilterData d;
    d.grades = requiredObjectList<Grade>(json, "grades");
    d.subjects = requiredObjectList<Subject>(json, "subjects");
    d.types = requiredObjectList<ClassType>(json, "types");
    return d;
}

}  // namespace model::member_schedule_filter_model
