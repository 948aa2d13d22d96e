#pragma once
// The URL launching plug-in: opens files, folders and URLs in the shell.

#include "platform/plugin_registry.h"

#include <QUrl>

class UrlLauncher : public Plugin {
public:
    virtual bool canLaunch(const QUrl& url) const = 0;
    virtual bool launch(const QUrl& url) = 0;
    // Whether `launchInstaller` checks the publisher's signature of a file
    // before it runs it (Authenticode on Windows). A launcher that cannot
    // runs no installer at all: the user installs the download by hand.
    virtual bool checksInstallers() const { return false; }
    // Runs a downloaded installer, the local file `fileUrl`, once the
    // platform trusts its publisher's signature; false when refused or not
    // started, and always false where `checksInstallers` is false.
    virtual bool launchInstaller(const QUrl& fileUrl) = 0;
};
