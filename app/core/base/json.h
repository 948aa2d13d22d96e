#pragma once
// The one JSON value type of the client: keeps integers apart from reals and
// keeps the order of object members.

#include "core/base/json_fwd.h"

#include <nlohmann/json.hpp>

#include <QString>

inline QString toQString(const Json& text) {
    return text.is_string() ? QString::fromStdString(text.get_ref<const std::string&>()) : QString();
}
inline Json toJsonText(const QString& text) { return Json(text.toStdString()); }
