#include "core/base/network/service_endpoint.h"

#include <QHostAddress>

QUrl builtInEndpoint() {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral(MANAGER_SERVICE_HOST));
    url.setPath(QStringLiteral("/quorvelmanager/f.php"));
    return url;
}

namespace {
bool isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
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
