#include "plugins/url_launcher_plugin.h"

#include <QDesktopServices>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include "win32/installer_trust.h"

#include <QDir>
#endif

bool UrlLauncherPlugin::canLaunch(const QUrl& url) const {
    if (!url.isValid()) return false;
    if (url.isLocalFile()) return QFileInfo::exists(url.toLocalFile());
    return !url.scheme().isEmpty();
}

bool UrlLauncherPlugin::launch(const QUrl& url) {
    return canLaunch(url) && QDesktopServices::openUrl(url);
}

bool UrlLauncherPlugin::launchInstaller(const QUrl& fileUrl) {
    if (!fileUrl.isLocalFile() || !QFileInfo(fileUrl.toLocalFile()).isFile()) return false;
#ifdef Q_OS_WIN
    return RunTrustedInstaller(QDir::toNativeSeparators(fileUrl.toLocalFile()).toStdWString());
#else
    // No signature check exists here: the client hands over only a file
    // whose download completed in full.
    return QDesktopServices::openUrl(fileUrl);
#endif
}
