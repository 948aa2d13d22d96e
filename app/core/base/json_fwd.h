#pragma once
// The name of the client's JSON value type without the library's full header,
// for headers that only pass values by reference or declare functions of it.
// A file that builds, reads or copies a value includes core/base/json.h.

#include <nlohmann/json_fwd.hpp>

using Json = nlohmann::ordered_json;
