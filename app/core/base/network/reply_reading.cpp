#include "core/base/network/reply_reading.h"

#include "core/base/json.h"
#include "core/base/network/service_envelope.h"
#include "core/base/utils/secret_mask.h"

#include <QNetworkReply>
#include <QNetworkRequest>

void throwOnTransportFailure(QNetworkReply* reply) {
    using E = QNetworkReply::NetworkError;
    const E e = reply->error();
    const bool noReply = !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    const bool transport = (e > E::NoError && e < E::ContentAccessDenied) ||
                           (e >= E::ProtocolUnknownError && e <= E::ProtocolFailure);
    if (noReply || transport) {
        const QString text = reply->errorString();
        throw ReplyFailure((text.isEmpty() ? QStringLiteral("no reply from the service") : text).toStdString());
    }
}

Json parseReplyBody(const QString& text) {
    return Json::parse(text.toStdString(), [](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= kMaxReplyDepth)
            throw ReplyFailure("reply nested deeper than " + std::to_string(kMaxReplyDepth) + " levels");
        return true;
    });
}

ReplyBody readReplyBody(QNetworkReply* reply) {
    ReplyBody body;
    body.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    body.text = replyText(reply->readAll(), reply->rawHeader("Content-Type"));
    return body;
}

LogValue headersLogValue(QNetworkReply* reply) {
    auto map = std::make_shared<LogValue::Map>();
    for (const auto& [name, value] : reply->rawHeaderPairs())
        map->emplace_back(QString::fromLatin1(name).toLower(), maskSecrets(QString::fromLatin1(value)));
    return LogValue(map);
}
