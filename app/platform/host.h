#pragma once
// The client's handle on what the host gave it at start.

#include "platform/host_context.h"

#include <functional>

class WindowManager;
class ScreenInfo;
class UrlLauncher;
class PdfRender;

namespace Host {
void attach(HostContext* context);
HostContext* context();
WindowManager* windowManager();
ScreenInfo* screenInfo();
UrlLauncher* urlLauncher();
PdfRender* pdfRender();
BinaryMessenger* messenger();
// The host's product version, "1.1.1+1".
QString productVersion();
}

namespace Host {
// Ends the process with `code` after the window is gone. Tests replace the
// handler to observe it.
void exitProcess(int code);
void setExitHandler(std::function<void(int)> handler);
}
