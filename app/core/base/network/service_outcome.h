#pragma once
// Reading an outcome of `Agent.asyncCall`. A refusal of the service and a
// call that never got an answer both come back as an error map: a map with
// "errno" and, most often, "errmsg". Screens differ only in which "errno"
// they take as success and in the text they fall back to.

#include "core/base/json_fwd.h"

#include <QString>
#include <optional>

// Whether an outcome is an error map: a map with the key "errno".
bool isErrorOutcome(const Json& outcome);
// An error map whose "errno" is anything but the number 0. The session and
// staff screens take an error map with "errno" 0 as success.
bool isFailedOutcome(const Json& outcome);
// The outcome's "errmsg", or nullptr when it is no map, has none, or holds
// null there.
const Json* errorMessageOf(const Json& outcome);
// The outcome's "errmsg" when it is text (an empty text included).
std::optional<QString> errorTextOf(const Json& outcome);
