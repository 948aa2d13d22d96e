#pragma once
// A member's follow-up records ("followUpGet").

#include "data/model/decode.h"

namespace model::dynamics_model {

struct DynamicsModel {
    OptText name;  // who wrote it
    OptText type;  // kind of contact
    OptText content;
    OptText updateTime;

    static DynamicsModel fromJson(const Json& json);
    Json toJson() const;
};

struct DynamicsResponse {
    List<DynamicsModel> list;

    static DynamicsResponse fromJson(const Json& json);
};

}  // namespace model::dynamics_model
