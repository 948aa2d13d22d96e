#include "core/base/network/service_endpoint.h"

#include <QStringList>

QUrl builtInEndpoint() {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral(MANAGER_SERVICE_HOST));
    url.setPath(QStringLiteral("/quorvelmanager/f.php"));
    return url;
}

namespace {
// `host` as QUrl gives it: an IPv4 address in four decimal parts and an
// IPv6 one in its short form, whichever way the text wrote them. The
// network module is not loaded for this: the endpoint is chosen before
// the first request.
bool isLoopbackIPv4(const QString& host) {
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4) return false;
    for (const QString& part : parts) {
        bool number = false;
        if (part.toUInt(&number) > 255 || !number) return false;
    }
    return parts.front() == QLatin1String("127");
}

bool isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    if (isLoopbackIPv4(host)) return true;
    const QString address = host.section(QLatin1Char('%'), 0, 0);  // without its zone
    const QLatin1String mapped("::ffff:");
    return address == QLatin1String("::1") || (address.startsWith(mapped) && isLoopbackIPv4(address.mid(mapped.size())));
}
}

EndpointChoice chooseEndpoint(const QString& overrideText) {
    const QString text = overrideText.trimmed();
    if (text.isEmpty()) return {builtInEndpoint(), {}};
    const QUrl url(text, QUrl::StrictMode);
    QString reason;
    if (!url.isValid() || url.host().isEmpty())
        reason = QStringLiteral("not an absolute URL");
    else if (!url.userInfo().isEmpty())
        reason = QStringLiteral("credentials in the URL");
    else if (url.scheme() == QLatin1String("https"))
        return {url, {}};
    else if (url.scheme() != QLatin1String("http"))
        reason = QStringLiteral("scheme is neither https nor http");
    else if (!isLoopbackHost(url.host()))
        reason = QStringLiteral("plain http is accepted only to a loopback host");
    else
        return {url, {}};
    return {builtInEndpoint(), reason};
}

EndpointChoice endpointFromEnvironment() {
    return chooseEndpoint(qEnvironmentVariable("MANAGER_SERVICE_ENDPOINT"));
}
