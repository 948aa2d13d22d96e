#pragma once
// The input rules of the login and password-reset forms, applied to trimmed
// texts, and the reading of a service outcome on these screens.

#include "core/base/json.h"

#include <QString>
#include <optional>

namespace LoginRules {
// 11 digits: "1", a digit from 3 to 9, then nine more.
bool isPhone(const QString& trimmed);
// Exactly four characters of any kind.
bool isCode(const QString& trimmed);
// At least six characters, every one an ASCII letter or digit.
bool isPassword(const QString& trimmed);
// Every character an ASCII letter or digit (an empty text passes).
bool isLettersAndDigits(const QString& trimmed);
}

namespace LoginParams {
// The parameter map of a service call, its values the given texts. Built
// outside the coroutines: GCC 12 cannot compile braced lists of string
// literals in a coroutine body.
Json of(std::initializer_list<std::pair<const char*, QString>> members);
}

namespace LoginOutcome {
// The text to show for a failure: its "errmsg", or `fallback` when there is
// none. None when "errmsg" holds something other than text, which the
// screens treat as an outcome they cannot read.
std::optional<QString> failureText(const Json& outcome, const QString& fallback);
}
