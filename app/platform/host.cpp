/*
 * Keeps one process-wide pointer to the host's context and reaches the plug-ins and the messenger
 * through it. Until attach() has run, those getters return null, so callers have to check. The
 * exit handler is held apart from the context and works without it.
 */
#include "platform/host.h"

#include "platform/pdf_render.h"
#include "platform/screen_info.h"
#include "platform/url_launcher.h"
#include "platform/window_manager.h"

namespace {
HostContext* gContext = nullptr;

template <class T>
T* plugin(const char* name) {
    return gContext && gContext->plugins ? gContext->plugins->get<T>(name) : nullptr;
}
}

namespace Host {
// Only the pointer is kept, so the context must outlive every use made of it through these
// functions.
void attach(HostContext* context) { gContext = context; }
HostContext* context() { return gContext; }
WindowManager* windowManager() { return plugin<WindowManager>(plugin_names::kWindowManager); }
ScreenInfo* screenInfo() { return plugin<ScreenInfo>(plugin_names::kScreenInfo); }
UrlLauncher* urlLauncher() { return plugin<UrlLauncher>(plugin_names::kUrlLauncher); }
PdfRender* pdfRender() { return plugin<PdfRender>(plugin_names::kPdfRender); }
BinaryMessenger* messenger() { return gContext ? gContext->messenger : nullptr; }
QString productVersion() { return QStringLiteral(MANAGER_PRODUCT_VERSION); }
}

#include <QCoreApplication>

namespace {
std::function<void(int)> gExitHandler;
}

namespace Host {
void setExitHandler(std::function<void(int)> handler) { gExitHandler = std::move(handler); }
// A handler replaces the usual exit entirely. Without one, the event loop is told to end with the
// code, and this call itself returns to its caller.
void exitProcess(int code) {
    if (gExitHandler) {
        gExitHandler(code);
        return;
    }
    QCoreApplication::exit(code);
}
}
