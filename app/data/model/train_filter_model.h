#pragma once
// The option lists of the special-training form ("memberEnrollTrainFilter").
// Every key is read tolerantly. This `Grade` is the training form's own: it
// never fails and carries `option`.

#include "data/model/decode.h"

namespace model::train_filter_model {

struct Grade {
    OptInt id;
    OptText name;
    OptInt option;  // 1 marks the grade to preselect

    static Grade fromJson(const Json& json);
    Json toJson() const;
};

// A vocabulary difficulty.
struct Difficulty {
    OptInt ability;
    OptText name;
    OptText desc;

    // View state: empty after decoding.
    std::optional<bool> isSelect;

    static Difficulty fromJson(const Json& json);
    Json toJson() const;
};

struct QuestionType {
    OptInt id;
    OptText name;

    // View state: empty after decoding.
    std::optional<bool> isSelect;

    static QuestionType fromJson(const Json& json);
    Json toJson() const;
};

struct TrainFilterInfo {
    std::optional<List<Grade>> grade;
    OptInt ability;  // the member's current ability
    std::optional<List<Difficulty>> difficulty;
    std::optional<List<QuestionType>> tixingJunior;
    std::optional<List<QuestionType>> tixingSenior;

    static TrainFilterInfo fromJson(const Json& json);
    Json toJson() const;
};

// The grade to preselect: the last one whose `option` is 1, else the first;
// -1 for an empty list.
qsizetype preselectedGrade(const List<Grade>& grades);

}  // namespace model::train_filter_model
