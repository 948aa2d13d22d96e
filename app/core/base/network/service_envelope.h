#pragma once
// The request envelope of the service and the way its reply text is read.

#include "core/base/json_fwd.h"

#include <QByteArray>
#include <QString>
#include <optional>

// {"funcs":[{"func":…,"param":…}],"token":…}, "token" only while one is held.
Json requestEnvelope(const QString& func, const Json& param, const std::optional<QString>& token);

// "param=" followed by the compact JSON text in UTF-8. The service reads the
// body as a form, so the three bytes a form decoder would change ("%", "&",
// "+") go out as %25, %26 and %2B; every other byte goes out as it is.
// Throws nlohmann::json::type_error when a text is not valid UTF-8.
QByteArray requestBody(const Json& envelope);

// The charset named by a Content-Type value, lower-case; empty when none.
QByteArray charsetOf(const QByteArray& contentType);

// The body as text: by the charset the Content-Type names (when known),
// else UTF-8 for application/json, else ISO-8859-1.
QString replyText(const QByteArray& body, const QByteArray& contentType);
