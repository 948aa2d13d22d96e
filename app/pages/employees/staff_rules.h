#pragma once
// The checks and outcome readings of the staff page's service calls.

#include "core/base/json.h"

#include <QString>
#include <optional>

namespace StaffRules {
// Mainland mobile numbers: 1, then 3 to 9, then nine digits; the whole text
// as typed, so a surrounding space fails.
bool isMobile(const QString& text);
// The first refusal of a staff form's values, or none when they may be sent.
std::optional<QString> validate(const QString& name, const QString& phone, const QString& role);
// The outcome's "errmsg" (other values than text as JSON), or `fallback`
// when it has none.
QString errorText(const Json& outcome, const QString& fallback);
}
