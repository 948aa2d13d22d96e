/*
 * Builds the form body of a service request and decodes the text of its reply. requestEnvelope()
 * wraps one call and the token in JSON, which requestBody() dumps and escapes; replyText() picks
 * the decoder from the Content-Type.
 */
#include "core/base/network/service_envelope.h"

#include "core/base/json.h"

#include <QList>
#include <QStringDecoder>

Json requestEnvelope(const QString& func, const Json& param, const std::optional<QString>& token) {
    Json envelope = Json::object();
    envelope["funcs"] = Json::array({Json{{"func", func.toStdString()}, {"param", param}}});
    if (token) envelope["token"] = token->toStdString();
    return envelope;
}

QByteArray requestBody(const Json& envelope) {
    const std::string text = envelope.dump();
    QByteArray body("param=");
    // Six of the 16 extra bytes hold the prefix; the other ten hold five escapes, which add two
    // bytes each.
    body.reserve(static_cast<qsizetype>(text.size()) + 16);
    for (char c : text) {
        // One pass over the source text, so an added "%" is not escaped again: "1+1" becomes
        // "1%2B1".
        switch (c) {
        case '%': body += "%25"; break;
        case '&': body += "%26"; break;
        case '+': body += "%2B"; break;
        default: body += c;
        }
    }
    return body;
}

namespace {
QByteArray mediaTypeOf(const QByteArray& contentType) {
    return contentType.split(';').value(0).trimmed().toLower();
}
}

QByteArray charsetOf(const QByteArray& contentType) {
    const QList<QByteArray> parts = contentType.split(';');
    // Part 0 is the media type, so parameters start at 1.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts[i].trimmed();
        const qsizetype eq = part.indexOf('=');
        if (eq < 0 || part.left(eq).trimmed().toLower() != "charset") continue;
        QByteArray value = part.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) value = value.mid(1, value.size() - 2);
        return value.toLower();
    }
    return {};
}

QString replyText(const QByteArray& body, const QByteArray& contentType) {
    const QByteArray charset = charsetOf(contentType);
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        // An unknown charset name falls through to the choice by media type.
        if (decoder.isValid()) return decoder.decode(body);
    }
    if (mediaTypeOf(contentType) == "application/json") return QString::fromUtf8(body);
    return QString::fromLatin1(body);
}
