#pragma once
// The URL launching plug-in: opens files, folders and URLs in the shell.

#include "platform/plugin_registry.h"

#include <QUrl>

class UrlLauncher : public Plugin {
public:
    virtual bool canLaunch(const QUrl& url) const = 0;
    virtual bool launch(const QUrl& url) = 0;
    // Runs a downloaded installer, the local file `fileUrl`. Where the
    // platform can check a publisher's signature (Authenticode on Windows),
    // a file it does not trust is refused; false when refused or not started.
    virtual bool launchInstaller(const QUrl& fileUrl) = 0;
};
