#pragma once
// A member's course enrolments ("memberEnrollList").

#include "data/model/decode.h"

namespace model::applied_classes_model {

// One course enrolment. Also made from an arrange-course row through that
// row's `toJson`.
struct AppliedClassesModel {
    OptInt id;
    OptText payTime;
    OptText name;
    OptInt subjectId;
    OptInt gradeId;
    OptInt typeId;
    OptInt scheduleNo;  // lessons scheduled; above 0 marks the enrolment as scheduled
    OptInt signNo;
    OptText type;  // "退费" marks a refunded enrolment
    OptText beginDate;
    OptText endDate;
    OptInt trial;  // 1 marks a trial enrolment

    static AppliedClassesModel fromJson(const Json& json);
    // Leaves out `id`: the encoding describes the course, not the enrolment.
    Json toJson() const;
};

struct AppliedClassesModelData {
    List<AppliedClassesModel> list;

    static AppliedClassesModelData fromJson(const Json& json);
};

}  // namespace model::applied_classes_model
