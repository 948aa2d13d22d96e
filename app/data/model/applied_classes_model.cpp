/*
 * Decodes course enrolments from a JSON list and encodes a single one back. Absent or null keys
 * leave fields empty, and a value of the wrong kind throws, which ends the decoding of the whole
 * list.
 */
#include "data/model/applied_classes_model.h"

namespace model::applied_classes_model {

using namespace decode;
using encode::orNull;

AppliedClassesModel AppliedClassesModel::fromJson(const Json& json) {
    // Needed because `optionalInt` and `optionalText` treat a non-object as having no keys, so
    // without it a list or number would decode to an empty record.
    requireObject(json);
    AppliedClassesModel m;
    m.id = optionalInt(json, "id");
    m.payTime = optionalText(json, "pay_time");
    m.name = optionalText(json, "name");
    m.subjectId = optionalInt(json, "subject_id");
    m.gradeId = optionalInt(json, "grade_id");
    m.typeId = optionalInt(json, "type_id");
    m.scheduleNo = optionalInt(json, "schedule_no");
    m.signNo = optionalInt(json, "sign_no");
    m.type = optionalText(json, "type");
    m.beginDate = optionalText(json, "begin_date");
    m.endDate = optionalText(json, "end_date");
    m.trial = optionalInt(json, "trial");
    return m;
}

Json AppliedClassesModel::toJson() const {
    // A list of pairs that each start with a string becomes a JSON object. Empty fields are
    // written as null and read back as empty.
    return Json{{"pay_time", orNull(payTime)},     {"name", orNull(name)},         {"subject_id", orNull(subjectId)},
                {"grade_id", orNull(gradeId)},     {"type_id", orNull(typeId)},    {"schedule_no", orNull(scheduleNo)},
                {"sign_no", orNull(signNo)},       {"type", orNull(type)},         {"begin_date", orNull(beginDate)},
                {"end_date", orNull(endDate)},     {"trial", orNull(trial)}};
}

AppliedClassesModelData AppliedClassesModelData::fromJson(const Json& json) {
    // A null result gives an empty list. Text in the third element's "trial" fails as "[2].trial:
    // expected int, got text".
    return {resultList<AppliedClassesModel>(json)};
}

}  // namespace model::applied_classes_model
