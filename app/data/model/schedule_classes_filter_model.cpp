/*
 * Decodes the choices offered when scheduling: textbook versions and terms from one reply, lessons
 * from another. Each choice must be an object, but its id and name may be missing. A list that is
 * not a list gives no choices.
 */
#include "data/model/schedule_classes_filter_model.h"

namespace model::schedule_classes_filter_model {

using namespace decode;

ClassesVersions ClassesVersions::fromJson(const Json& json) {
    requireObject(json);
    return {optionalInt(json, "id"), optionalText(json, "name")};
}

ClassesTerms ClassesTerms::fromJson(const Json& json) {
    requireObject(json);
    return {optionalInt(json, "id"), optionalText(json, "name")};
}

ScheduleClassesFilterModel ScheduleClassesFilterModel::fromJson(const Json& json) {
    requireObject(json);
    // Filled by position: versions first, then terms.
    return {objectListIfList<ClassesVersions>(json, "versions"), objectListIfList<ClassesTerms>(json, "terms")};
}

ClassesLesson ClassesLesson::fromJson(const Json& json) {
    requireObject(json);
    return {optionalInt(json, "id"), optionalText(json, "name")};
}

ClassesLessonResponse ClassesLessonResponse::fromJson(const Json& json) {
    // There is no object check here, unlike in the other decoders, because this result is itself
    // the list.
    return {objectListIfList<ClassesLesson>(json, std::string())};
}

}  // namespace model::schedule_classes_filter_model
