#include "data/model/train_list_model.h"

namespace model::train_list_model {

using namespace decode;
using encode::orNull;

Train Train::fromJson(const Json& json) {
    // Each field is read tolerantly, but a training is an object: anything
    // else would make a blank row whose links ask for training 0.
    requireObject(json);
    Train t;
    t.no = tolerantText(json, "no");
    t.id = tolerantInt(json, "id");
    t.ability = tolerantInt(json, "ability");
    t.status = tolerantInt(json, "status");
    t.typeName = tolerantText(json, "type_name");
    t.date = tolerantText(json, "date");
    t.isAnswer = tolerantInt(json, "is_answer");
    t.stage = tolerantText(json, "stage");
    return t;
}

Json Train::toJson() const {
    return Json{{"no", orNull(no)},           {"id", orNull(id)},     {"ability", orNull(ability)},
                {"status", orNull(status)},   {"type_name", orNull(typeName)}, {"date", orNull(date)},
                {"is_answer", orNull(isAnswer)}, {"stage", orNull(stage)}};
}

QString Train::toString() const { return QString::fromStdString(toJson().dump()); }

List<Train> trainsFromJson(const Json& json) {
    if (!json.is_array()) throw DecodeError("", std::string("expected list, got ") + kindName(json));
    return objects<Train>(json, "");
}

}  // namespace model::train_list_model
