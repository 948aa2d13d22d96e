#include "core/base/utils/debug_line.h"

#include "core/base/json.h"
#include "core/base/utils/secret_mask.h"

#include <cstdio>

void plainLine(const QString& text) {
    const QByteArray line = maskSecrets(text).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fflush(stdout);
}

void debugLine(const QString& prefix, const Json& value) {
    // Invalid UTF-8 in a text must not end the program over a debug line.
    const std::string text = maskSecrets(value).dump(-1, ' ', false, Json::error_handler_t::replace);
    plainLine(prefix + QString::fromStdString(text));
}

void debugLine(const QString& prefix, const QString& text) { plainLine(prefix + text); }
