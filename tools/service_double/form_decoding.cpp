/*
 * Splits a form body into decoded pairs, keeping their order and duplicates; a lookup by name
 * returns the first match.
 */
#include "form_decoding.h"

namespace form_decoding {

static QByteArray unescape(QByteArray part) {
    // Must come before the percent decoding, or a plus sent as "%2B" would become a blank.
    part.replace('+', ' ');
    return QByteArray::fromPercentEncoding(part);
}

QList<QPair<QByteArray, QByteArray>> decode(const QByteArray& body) {
    QList<QPair<QByteArray, QByteArray>> out;
    for (const QByteArray& pair : body.split('&')) {
        if (pair.isEmpty()) continue;
        // Only the first "=" separates: "a=b=c" gives "a" and "b=c".
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0)
            out.append({unescape(pair), QByteArray()});
        else
            out.append({unescape(pair.left(eq)), unescape(pair.mid(eq + 1))});
    }
    return out;
}

QByteArray value(const QByteArray& body, const QByteArray& name) {
    for (const auto& [k, v] : decode(body))
        if (k == name) return v;
    return {};
}

}
