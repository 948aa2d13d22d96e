/*
 * Decodes the option lists of the training form, encodes them again and picks the grade to start
 * with. TrainFilterInfo::fromJson hands each list to the element type's own fromJson, and its
 * toJson does the reverse. The selection marks of the view are left out of both directions.
 */
#include "data/model/train_filter_model.h"

namespace model::train_filter_model {

using namespace decode;
using encode::orNull;

Grade Grade::fromJson(const Json& json) {
    // The values follow the field order of the struct. `id` and `option` have the same type, so
    // swapping those fields in the header would still compile and would mix up the two values.
    return {tolerantInt(json, "id"), tolerantText(json, "name"), tolerantInt(json, "option")};
}

Json Grade::toJson() const {
    return Json{{"id", orNull(id)}, {"name", orNull(name)}, {"option", orNull(option)}};
}

Difficulty Difficulty::fromJson(const Json& json) {
    return {tolerantInt(json, "ability"), tolerantText(json, "name"), tolerantText(json, "desc"), std::nullopt};
}

// `isSelect` is not written, so a choice made in the view is lost when a record is encoded and
// read again.
Json Difficulty::toJson() const {
    return Json{{"ability", orNull(ability)}, {"name", orNull(name)}, {"desc", orNull(desc)}};
}

QuestionType QuestionType::fromJson(const Json& json) {
    return {tolerantInt(json, "id"), tolerantText(json, "name"), std::nullopt};
}

Json QuestionType::toJson() const { return Json{{"id", orNull(id)}, {"name", orNull(name)}}; }

TrainFilterInfo TrainFilterInfo::fromJson(const Json& json) {
    TrainFilterInfo f;
    f.grade = tolerantObjectList<Grade>(json, "grade");
    f.ability = tolerantInt(json, "ability");
    f.difficulty = tolerantObjectList<Difficulty>(json, "difficulty");
    f.tixingJunior = tolerantObjectList<QuestionType>(json, "tixing_junior");
    f.tixingSenior = tolerantObjectList<QuestionType>(json, "tixing_senior");
    return f;
}

Json TrainFilterInfo::toJson() const {
    return Json{{"grade", encode::list(grade)},
                {"ability", orNull(ability)},
                {"difficulty", encode::list(difficulty)},
                {"tixing_junior", encode::list(tixingJunior)},
                {"tixing_senior", encode::list(tixingSenior)}};
}

qsizetype preselectedGrade(const List<Grade>& grades) {
    if (grades.isEmpty()) return -1;
    qsizetype chosen = 0;
    // Null entries are skipped, and an unset `option` never equals 1. The loop has no early exit,
    // so a later mark wins: options 0, 1, 2, 1 give index 3, while 0, 0 keep index 0.
    for (qsizetype i = 0; i < grades.size(); ++i)
        if (grades[i] && grades[i]->option == 1) chosen = i;
    return chosen;
}

}  // namespace model::train_filter_model
