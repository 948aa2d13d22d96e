/*
 * Turns the rows of a staff reply into Staff records and writes them back under the same five
 * keys, so a record that was read can be encoded again without losing a field.
 */
#include "data/model/staff_model.h"

namespace model::staff_model {

using namespace decode;

Staff Staff::fromJson(const Json& json) {
    requireObject(json);
    Staff s;
    s.id = requiredInt(json, "id");
    s.name = requiredText(json, "name");
    s.mobile = requiredText(json, "mobile");
    s.role = requiredText(json, "role");
    s.createTime = requiredText(json, "create_time");
    return s;
}

Json Staff::toJson() const {
    return Json{{"id", id}, {"name", toJsonText(name)}, {"mobile", toJsonText(mobile)}, {"role", toJsonText(role)},
                {"create_time", toJsonText(createTime)}};
}

List<Staff> staffListFromJson(const Json& json) {
    // Checked before a row is read, so a reply that is an object or a text ends in a DecodeError
    // naming the kind received.
    if (!json.is_array()) throw DecodeError("", std::string("expected list, got ") + kindName(json));
    return objects<Staff>(json, "");
}

}  // namespace model::staff_model
