/*
 * Shares one rule between all overloads: a plain QString converts to an optional that holds it, so
 * null or empty text is caught by isEmpty().
 */
#include "tools/string_ext.h"

namespace {
QString orPlaceholder(const std::optional<QString>& text, const char* placeholder) {
    return text && !text->isEmpty() ? *text : QString::fromUtf8(placeholder);
}
}

namespace StringExt {
QString textOrDash(const QString& text) { return orPlaceholder(text, "--"); }
QString textOrDash(const std::optional<QString>& text) { return orPlaceholder(text, "--"); }
QString textOrSelect(const QString& text) { return orPlaceholder(text, "请选择"); }
QString textOrSelect(const std::optional<QString>& text) { return orPlaceholder(text, "请选择"); }
}
