/*
 * Reads the error keys of an outcome, checking first that it is a map, so a list, text or null
 * counts as no error.
 */
#include "core/base/network/service_outcome.h"

#include "core/base/json.h"

bool isErrorOutcome(const Json& outcome) { return outcome.is_object() && outcome.contains("errno"); }

bool isFailedOutcome(const Json& outcome) {
    if (!outcome.is_object()) return false;
    const auto it = outcome.find("errno");
    // 0 and 0.0 pass as success; null or the text "0" is a failure.
    return it != outcome.end() && !(it->is_number() && *it == Json(0));
}

const Json* errorMessageOf(const Json& outcome) {
    if (!outcome.is_object()) return nullptr;
    const auto it = outcome.find("errmsg");
    if (it == outcome.end() || it->is_null()) return nullptr;
    // Points into `outcome`, so it must not outlive it.
    return &*it;
}

std::optional<QString> errorTextOf(const Json& outcome) {
    const Json* message = errorMessageOf(outcome);
    if (!message || !message->is_string()) return std::nullopt;
    return toQString(*message);
}
