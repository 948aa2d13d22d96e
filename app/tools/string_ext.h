#pragma once
// Placeholders for optional texts on screen: "--" for a missing value and
// "请选择" for a choice not yet made. A null or empty text counts as missing;
// a text of blanks does not.

#include <QString>
#include <optional>

namespace StringExt {
QString textOrDash(const QString& text);
QString textOrDash(const std::optional<QString>& text);
QString textOrSelect(const QString& text);
QString textOrSelect(const std::optional<QString>& text);
}
