#pragma once
// One choice of the word-plan dialogs: a stage, a textbook version, a textbook
// or a weekday. The dialogs build the JSON objects they read it from
// themselves.

#include "data/model/decode.h"

namespace model::word_model {

struct WordModel {
    OptInt id;
    OptText name;
    OptInt total;  // words of a textbook
    std::optional<bool> isSelect;  // set by the dialog that makes the record

    static WordModel fromJson(const Json& json);
};

}  // namespace model::word_model
