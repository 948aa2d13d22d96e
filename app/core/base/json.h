#pragma once
// The one JSON value type of the client: keeps integers apart from reals and
// keeps the order of object members.

#include <nlohmann/json.hpp>

#include <QString>

using Json = nlohmann::ordered_json;

inline QString toQString(const Json& text) {
    return text.is_string() ? QString::fromStdString(text.get_ref<const std::string&>()) : QString();
}
inline Json toJsonText(const QString& text) { return Json(text.toStdString()); }
