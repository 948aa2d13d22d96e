/*
 * Decodes the filter choices: subjects with their grades, and class types. Every key read is
 * required, so one absent or null value rejects the whole result.
 */
#include "data/model/enroll_filter_data.h"

namespace model::enroll_filter_data {

using namespace decode;

Grade Grade::fromJson(const Json& json) {
    requireObject(json);
    return {requiredInt(json, "id"), requiredText(json, "name")};
}

Subject Subject::fromJson(const Json& json) {
    requireObject(json);
    Subject s;
    s.id = requiredInt(json, "id");
    s.name = requiredText(json, "name");
    // An empty list is accepted. A grade without an id fails as "subjects[0].grades[1].id:
    // missing".
    s.grades = requiredObjectList<Grade>(json, "grades");
    return s;
}

ClassType ClassType::fromJson(const Json& json) {
    requireObject(json);
    return {requiredInt(json, "id"), requiredText(json, "name")};
}

EnrollFilterData EnrollFilterData::fromJson(const Json& json) {
    requireObject(json);
    EnrollFilterData d;
    d.subjects = requiredObjectList<Subject>(json, "subjects");
    d.types = requiredObjectList<ClassType>(json, "types");
    return d;
}

}  // namespace model::enroll_filter_data
