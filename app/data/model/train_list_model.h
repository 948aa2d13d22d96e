#pragma once
// A member's special-training exercise sets ("memberEnrollTrainList"); every
// key is read tolerantly.

#include "data/model/decode.h"

namespace model::train_list_model {

struct Train {
    OptText no;  // set number
    OptInt id;
    OptInt ability;
    OptInt status;
    OptText typeName;  // names of its question types
    OptText date;
    OptInt isAnswer;  // 1 = an answer sheet exists
    OptText stage;

    static Train fromJson(const Json& json);
    Json toJson() const;
    // The text form of a set is the JSON text of its encoding.
    QString toString() const;
};

// The result, when it is a list: every element must be an object.
List<Train> trainsFromJson(const Json& json);

}  // namespace model::train_list_model
