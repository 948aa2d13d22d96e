/*
 * Turns a finished transfer into what the service client works with: a check that an answer came,
 * the body as text and then as JSON, and masked headers for the log.
 */
#include "core/base/network/reply_reading.h"

#include "core/base/json.h"
#include "core/base/network/http_client.h"
#include "core/base/network/service_envelope.h"
#include "core/base/utils/secret_mask.h"

void throwOnTransportFailure(const HttpTransfer& reply) {
    if (reply.failure() == HttpTransfer::Failure::NoReply) {
        const QString text = reply.errorString();
        throw ReplyFailure((text.isEmpty() ? QStringLiteral("no reply from the service") : text).toStdString());
    }
}

Json parseReplyBody(const QString& text) {
    return Json::parse(text.toStdString(), [](int depth, Json::parse_event_t event, Json&) {
        // The outermost bracket has depth 0, so 64 levels pass (depths 0 to 63) and the 65th
        // throws as it opens, before anything inside it is built.
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= kMaxReplyDepth)
            throw ReplyFailure("reply nested deeper than " + std::to_string(kMaxReplyDepth) + " levels");
        return true;
    });
}

ReplyBody readReplyBody(HttpTransfer& reply) {
    ReplyBody body;
    body.statusCode = reply.statusCode();
    body.text = replyText(reply.readAll(), reply.rawHeader("Content-Type"));
    return body;
}

LogValue headersLogValue(const HttpTransfer& reply) {
    auto map = std::make_shared<LogValue::Map>();
    // Pairs are appended, not merged, so a header listed twice is logged twice.
    for (const auto& [name, value] : reply.rawHeaderPairs())
        map->emplace_back(QString::fromLatin1(name).toLower(), maskSecrets(QString::fromLatin1(value)));
    return LogValue(map);
}
