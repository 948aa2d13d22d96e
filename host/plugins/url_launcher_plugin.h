/*
 * Declares the launcher that opens URLs through the desktop and handles installer files
 * separately.
 */
#pragma once

#include "platform/url_launcher.h"

class UrlLauncherPlugin : public UrlLauncher {
public:
    bool canLaunch(const QUrl& url) const override;
    bool launch(const QUrl& url) override;
    bool checksInstallers() const override;
    bool launchInstaller(const QUrl& fileUrl) override;
};
