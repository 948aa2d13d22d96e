#pragma once
// The controllers' plain debug lines on standard output ("接口数据：…",
// "请求数据：…"): no time stamp, no colour, secrets masked.

#include "core/base/json_fwd.h"

#include <QString>

// Writes the prefix followed by the compact JSON text of the value.
void debugLine(const QString& prefix, const Json& value);
// Writes the prefix followed by the text.
void debugLine(const QString& prefix, const QString& text);
inline void debugLine(const QString& prefix, const char* text) { debugLine(prefix, QString::fromUtf8(text)); }
// Writes the text as one line, masked; the service client's failure lines
// use it too.
void plainLine(const QString& text);
