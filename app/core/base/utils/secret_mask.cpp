#include "core/base/utils/secret_mask.h"

#include "core/base/json.h"

#include <QRegularExpression>

namespace {

bool isSecretName(const std::string& name) {
    const QString key = QString::fromStdString(name).toLower();
    return key == QLatin1String("password") || key == QLatin1String("code") || key == QLatin1String("token");
}

// The name of the member is group 1 in every pattern; the value follows the
// whole match and is replaced with the mask.
const QString kNames = QStringLiteral("(password|code|token)");

const QList<QRegularExpression>& patterns() {
    static const QList<QRegularExpression> list = [] {
        const auto ci = QRegularExpression::CaseInsensitiveOption;
        return QList<QRegularExpression>{
            // "name" : "text with \" escapes"
            QRegularExpression(QStringLiteral(R"re(("%1"\s*:\s*)"(?:[^"\\]|\\.)*")re").arg(kNames), ci),
            // \"name\" : \"text\"  (a JSON text inside a JSON text)
            QRegularExpression(QStringLiteral(R"re((\\"%1\\"\s*:\s*)\\"(?:(?!\\").)*\\")re").arg(kNames), ci),
            // "name" : 1234 / true / null / {…} left as the scalar up to the next delimiter
            QRegularExpression(QStringLiteral(R"re(((?:\\)?"%1(?:\\)?"\s*:\s*)(?!\\?")[^,}\]\s]+)re").arg(kNames), ci),
            // name=value, name: value (forms, query texts, plain messages)
            QRegularExpression(QStringLiteral(R"re(((?<![\w"\\])%1\s*[=:]\s*)(?:"(?:[^"\\]|\\.)*"|[^\s,&;}\]"]+))re").arg(kNames), ci),
        };
    }();
    return list;
}

}  // namespace

Json maskSecrets(const Json& value) {
    if (value.is_object()) {
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it)
            out[it.key()] = isSecretName(it.key()) ? Json(kSecretMask) : maskSecrets(it.value());
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const auto& element : value) out.push_back(maskSecrets(element));
        return out;
    }
    if (value.is_string()) {
        const QString text = QString::fromStdString(value.get_ref<const std::string&>());
        const QString masked = maskSecrets(text);
        return masked == text ? value : Json(masked.toStdString());
    }
    return value;
}

QString maskSecrets(const QString& text) {
    QString out = text;
    for (const QRegularExpression& re : patterns()) {
        QString next;
        qsizetype from = 0;
        auto it = re.globalMatch(out);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            next += QStringView(out).mid(from, m.capturedStart(0) - from);
            next += m.captured(1);
            // Keep the quoting of the value so that the text stays readable JSON.
            const QString whole = m.captured(0).mid(m.captured(1).size());
            if (whole.startsWith(QLatin1String("\\\"")))
                next += QStringLiteral("\\\"%1\\\"").arg(QLatin1String(kSecretMask));
            else if (whole.startsWith(QLatin1Char('"')))
                next += QStringLiteral("\"%1\"").arg(QLatin1String(kSecretMask));
            else
                next += QLatin1String(kSecretMask);
            from = m.capturedEnd(0);
        }
        next += QStringView(out).mid(from);
        out = next;
    }
    return out;
}
