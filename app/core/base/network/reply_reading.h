#pragma once
// Reading a finished reply of the service: whether it arrived at all, its
// text, and its headers for the log.

#include "core/base/json_fwd.h"
#include "core/base/utils/log_value.h"

#include <QString>
#include <stdexcept>
#include <string>

class HttpTransfer;

// A reply the client cannot read; its text is the failure's text.
class ReplyFailure : public std::runtime_error {
public:
    explicit ReplyFailure(const std::string& text) : std::runtime_error(text) {}
};

// Throws ReplyFailure when no HTTP reply arrived (no connection, time-out,
// TLS, protocol failure). An HTTP error status is not a failure: the
// envelope in the body decides.
void throwOnTransportFailure(const HttpTransfer& reply);

struct ReplyBody {
    int statusCode = 0;
    QString text;
};
ReplyBody readReplyBody(HttpTransfer& reply);

// The body as JSON. Throws the decoder's error for a text that is no JSON,
// and ReplyFailure for one nested deeper than kMaxReplyDepth: what reads,
// masks and logs a reply walks it level by level, and a body of a few
// kilobytes of brackets would run the stack out.
inline constexpr int kMaxReplyDepth = 64;
Json parseReplyBody(const QString& text);

// The reply headers as a map of lower-case names to (masked) values.
LogValue headersLogValue(const HttpTransfer& reply);
