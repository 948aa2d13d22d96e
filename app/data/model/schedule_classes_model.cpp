/*
 * Decodes the schedule of one enrolment: its lessons and the version and term they belong to. Both
 * levels require an object, and each lesson goes through ScheduleLessons::fromJson.
 */
#include "data/model/schedule_classes_model.h"

namespace model::schedule_classes_model {

using namespace decode;

ScheduleLessons ScheduleLessons::fromJson(const Json& json) {
    requireObject(json);
    // "no" is checked like every optional int, but the schedule does not use it.
    (void)optionalInt(json, "no");
    ScheduleLessons l;
    l.date = optionalText(json, "date");
    l.beginTime = optionalText(json, "begin_time");
    l.endTime = optionalText(json, "end_time");
    l.lessonId = optionalInt(json, "lesson_id");
    l.name = optionalText(json, "name");
    return l;
}

ScheduleClassesModel ScheduleClassesModel::fromJson(const Json& json) {
    requireObject(json);
    ScheduleClassesModel m;
    m.lessons = objectListIfList<ScheduleLessons>(json, "lessons");
    // The version and term names fall back to empty text, while their ids below stay optional, so
    // a missing id can be told from a real one.
    m.version = defaultText(json, "version", QString());
    m.term = defaultText(json, "term", QString());
    m.versionId = optionalInt(json, "version_id");
    m.termId = optionalInt(json, "term_id");
    return m;
}

}  // namespace model::schedule_classes_model
