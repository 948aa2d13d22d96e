/*
 * Pure text helpers for the update flow, together with the check that an installer address must
 * pass.
 */
#include "common/widget/update_dialog/update_texts.h"

#include "core/base/network/service_endpoint.h"

#include <QDir>
#include <QUrl>
#include <cmath>

namespace {
const QString kPrefix = QStringLiteral("Ver：");
}

namespace update_texts {
QString plainVersion(const QString& serviceVersion) {
    // Works on a copy because remove edits in place; a text without the prefix comes back
    // unchanged.
    return QString(serviceVersion).remove(kPrefix);
}

QString versionTag(const QString& serviceVersion) {
    return QString(serviceVersion).replace(kPrefix, QStringLiteral("V"));
}

int percent(double progress) {
    if (!std::isfinite(progress) || progress <= 0) return 0;
    // The small addend makes up for binary rounding: 0.29 * 100 comes out just below 29 and would
    // otherwise drop to 28. A real fraction is still cut, so 0.999 gives 99.
    return static_cast<int>(std::floor(std::min(progress, 1.0) * 100.0 + 1e-9));
}

QString clientVersion(const QString& productVersion) {
    return productVersion.section(QLatin1Char('+'), 0, 0);
}

QString installerDir(const QString& tempFolder, QChar separator) {
    QString dir = tempFolder + QStringLiteral("/updateVersion");
    return dir.replace(QLatin1Char('/'), separator);
}

QString installerDir(const QString& tempFolder) { return installerDir(tempFolder, QDir::separator()); }

QString installerName(const QString& serviceVersion) {
    QString safe;
    for (const QChar c : plainVersion(serviceVersion)) {
        // isLetterOrNumber also accepts letters beyond ASCII, so the range is tested separately.
        // "Ver：1.2/0" gives "manager1.20.exe", and an empty version gives "manager.exe".
        const bool ascii = c.unicode() < 0x80;
        if (ascii && (c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('_')))
            safe.append(c);
    }
    return QStringLiteral("manager") + safe + QStringLiteral(".exe");
}

bool isAcceptedInstallerUrl(const QString& url) {
    if (url.trimmed().isEmpty()) return false;
    // The same rule as the service endpoint's override: https anywhere,
    // plain http only on loopback, never credentials in the URL.
    return chooseEndpoint(url).ignoredBecause.isEmpty();
}
}
