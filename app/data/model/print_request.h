#pragma once
// The fields of one print request (an entry of "printList") that the home
// window's list and its selection read; the entries stay as the service
// sent them.

#include "core/base/json.h"

#include <optional>

namespace model::print_request {

// The member the request belongs to; none when absent or not an integer.
inline std::optional<qint64> memberIdOf(const Json& item) {
    if (!item.is_object()) return std::nullopt;
    auto it = item.find("member_id");
    if (it == item.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<qint64>();
}

// A text field of the request; empty when absent or not a string.
inline QString textOf(const Json& item, const char* key) {
    if (!item.is_object()) return {};
    auto it = item.find(key);
    return it != item.end() && it->is_string() ? toQString(*it) : QString();
}

}
