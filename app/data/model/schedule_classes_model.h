#pragma once
// The lessons already scheduled for one enrolment ("memberScheduleGet").

#include "data/model/decode.h"

namespace model::schedule_classes_model {

struct ScheduleLessons {
    OptText date;       // yyyy-MM-dd
    OptText beginTime;  // hh:mm
    OptText endTime;    // hh:mm
    OptInt lessonId;
    OptText name;

    static ScheduleLessons fromJson(const Json& json);
};

// A default-made record is the empty schedule the scheduling controllers
// start with.
struct ScheduleClassesModel {
    List<ScheduleLessons> lessons;
    QString version;
    QString term;
    OptInt versionId;
    OptInt termId;

    static ScheduleClassesModel fromJson(const Json& json);
};

}  // namespace model::schedule_classes_model
