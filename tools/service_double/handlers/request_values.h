#pragma once
// Reading a request's parameters and writing the error reply, as every
// area's handlers do.

#include "service_double.h"

#include <QString>
#include <optional>
#include <string>

namespace request_values {
using Json = ServiceDouble::Json;

inline Json error(int no, const std::string& text) { return {{"errno", no}, {"errMsg", text}}; }

// The parameter, or null where the parameters are no object or lack it.
inline Json param(const Json& p, const char* key) { return p.is_object() ? p.value(key, Json()) : Json(); }

// A text parameter; empty where it is missing or no text.
inline std::string text(const Json& p, const char* key) {
    const Json v = param(p, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

// An id sent as a number or as decimal text; none otherwise.
inline std::optional<long long> idOf(const Json& v) {
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_string()) {
        const QString text = QString::fromStdString(v.get<std::string>());
        bool ok = false;
        const long long id = text.toLongLong(&ok);
        if (ok && QString::number(id) == text) return id;
    }
    return std::nullopt;
}

// A numeric id as the key of a state object; empty for anything else.
inline std::string keyOf(const Json& id) {
    return id.is_number_integer() ? std::to_string(id.get<long long>()) : std::string();
}

// The "data" of a fixture, or `fallback` where it has none.
inline Json fixtureData(ServiceDouble& d, const std::string& func, Json fallback) {
    auto entry = d.fixture(func);
    return entry && entry->contains("data") ? (*entry)["data"] : std::move(fallback);
}
}  // namespace request_values
