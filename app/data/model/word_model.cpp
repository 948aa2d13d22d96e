/*
 * Reads one dialog choice from a JSON object and leaves `isSelect` unset for the dialog.
 */
#include "data/model/word_model.h"

namespace model::word_model {

using namespace decode;

WordModel WordModel::fromJson(const Json& json) {
    requireObject(json);
    return {optionalInt(json, "id"), optionalText(json, "name"), optionalInt(json, "total"), std::nullopt};
}

}  // namespace model::word_model
