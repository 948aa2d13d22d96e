#pragma once
// What the host hands the client when it starts it: the registered
// plug-ins, the binary messenger for method channels, the view the client
// draws into, the entry arguments and the folder it was loaded from.
// Plain C++ on purpose: the client is loaded as a library, and these types
// must not depend on meta objects of either side.

#include <QString>
#include <QStringList>

class QWidget;
class PluginRegistry;
class BinaryMessenger;

struct HostContext {
    PluginRegistry* plugins = nullptr;
    BinaryMessenger* messenger = nullptr;
    QWidget* view = nullptr;
    QStringList arguments;
    QString dataDir;
};

// The exported entry of the client library; the host resolves it by name.
extern "C" using AppEntry = int (*)(HostContext*);
inline constexpr const char* kAppEntrySymbol = "manager_app_main";
