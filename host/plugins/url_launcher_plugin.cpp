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

bool UrlLauncherPlugin::checksInstallers() const {
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

bool UrlLauncherPlugin::launchInstaller(const QUrl& fileUrl) {
    if (!fileUrl.isLocalFile() || !QFileInfo(fileUrl.toLocalFile()).isFile()) return false;
#ifdef Q_OS_WIN
    return RunTrustedInstaller(QDir::toNativeSeparators(fileUrl.toLocalFile()).toStdWString());
#else
    // Nothing here checks who made the file, and the desktop's handler of
    // it may run it (Wine) or open it with anything else: an unchecked
    // download is never handed to it.
    return false;
#endif
}
