#pragma once
// The URL launching plug-in: opens files, folders and URLs in the shell.

#include "platform/plugin_registry.h"

#include <QUrl>

class UrlLauncher : public Plugin {
public:
    virtual bool canLaunch(const QUrl& url) const = 0;
    virtual bool launch(const QUrl& url) = 0;
};
