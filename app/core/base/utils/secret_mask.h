#pragma once
// Passwords, SMS codes and the session token never reach any output: every
// value or text that is logged or printed goes through these first.

#include "core/base/json_fwd.h"

#include <QString>

// What stands in for a secret value.
inline constexpr const char* kSecretMask = "******";

// A copy of the value in which the value of every member named "password",
// "code" or "token" (in any letter case, at any depth) is the mask; texts
// inside it are masked as texts too, since they may hold JSON of their own.
Json maskSecrets(const Json& value);

// The text with the value of every "password", "code" or "token" written as
// a JSON member ("token":"…", also escaped inside a JSON text), or as
// name=value / name: value, replaced by the mask.
QString maskSecrets(const QString& text);
