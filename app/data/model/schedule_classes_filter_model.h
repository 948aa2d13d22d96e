#pragma once
// The textbook versions and terms for a grade and subject
// ("memberScheduleFilter") and the lessons of a version and term
// ("memberScheduleFilterLesson").

#include "data/model/decode.h"

namespace model::schedule_classes_filter_model {

struct ClassesVersions {
    OptInt id;
    OptText name;

    static ClassesVersions fromJson(const Json& json);
};

struct ClassesTerms {
    OptInt id;
    OptText name;

    static ClassesTerms fromJson(const Json& json);
};

struct ScheduleClassesFilterModel {
    List<ClassesVersions> versions;
    List<ClassesTerms> terms;

    static ScheduleClassesFilterModel fromJson(const Json& json);
};

// A lesson choice. The scheduling dialog also makes one holding only `id`.
struct ClassesLesson {
    OptInt id;
    OptText name;

    static ClassesLesson fromJson(const Json& json);
};

struct ClassesLessonResponse {
    List<ClassesLesson> list;

    // Takes the result unchanged: a list of objects, anything else gives none.
    static ClassesLessonResponse fromJson(const Json& json);
};

}  // namespace model::schedule_classes_filter_model
