/*
 * Decodes follow-up records from a JSON list or null, and encodes one back.
 */
#include "data/model/dynamics_model.h"

namespace model::dynamics_model {

using namespace decode;
using encode::orNull;

DynamicsModel DynamicsModel::fromJson(const Json& json) {
    requireObject(json);
    // Filled by position: all four fields have the same type, so a swapped order would compile and
    // mix up the values.
    return {optionalText(json, "name"), optionalText(json, "type"), optionalText(json, "content"),
            optionalText(json, "update_time")};
}

Json DynamicsModel::toJson() const {
    return Json{{"type", orNull(type)}, {"name", orNull(name)}, {"content", orNull(content)},
                {"update_time", orNull(updateTime)}};
}

DynamicsResponse DynamicsResponse::fromJson(const Json& json) { return {resultList<DynamicsModel>(json)}; }

}  // namespace model::dynamics_model
