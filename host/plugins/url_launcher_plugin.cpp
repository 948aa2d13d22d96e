#include "plugins/url_launcher_plugin.h"

#include <QDesktopServices>
#include <QFileInfo>

bool UrlLauncherPlugin::canLaunch(const QUrl& url) const {
    if (!url.isValid()) return false;
    if (url.isLocalFile()) return QFileInfo::exists(url.toLocalFile());
    return !url.scheme().isEmpty();
}

bool UrlLauncherPlugin::launch(const QUrl& url) {
    return canLaunch(url) && QDesktopServices::openUrl(url);
}
