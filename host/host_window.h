#pragma once
// The native main window. The client draws everything inside `view()`;
// the window owns the frame, the plug-ins, the messenger and the print
// channel, and loads the client from the project's folder. The print back
// end and the PDF renderer come from the project's print module, loaded
// when the first print call or PDF file needs them.

#include "host_messenger.h"
#include "host_project.h"
#include "platform/host_context.h"
#include "platform/plugin_registry.h"
#include "plugins/pdf_render_loader.h"
#include "plugins/screen_info_plugin.h"
#include "plugins/url_launcher_plugin.h"
#include "plugins/window_manager_plugin.h"
#include "print/print_backend.h"
#include "print_module_loader.h"

#include <QLibrary>
#include <QWidget>
#include <functional>
#include <memory>

class PrintChannel;

class HostWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr QPoint kOrigin{10, 10};
    static constexpr QSize kSize{1280, 720};
    static inline const QString kTitle = QStringLiteral("manager");
    static constexpr const char* kClientFailure = "Failed to create view controller.";

    // Without a project the window only hosts a view (tests). A print back
    // end given replaces the module's (tests).
    explicit HostWindow(HostProject project = {}, std::unique_ptr<PrintBackend> printBackend = {});
    ~HostWindow() override;

    QWidget* view() const { return _view; }
    const PluginRegistry& plugins() const { return _plugins; }
    BinaryMessenger* messenger() { return &_messenger; }

    // Loads the client, registers the plug-ins in their fixed order, opens
    // "print_channel" and starts the client. False, with the failure line
    // on the error stream, when the client cannot be loaded or started.
    bool openClient();

    void setPreventClose(bool on) { _preventClose = on; }
    void setCloseListener(std::function<void()> listener) { _closeListener = std::move(listener); }
    // Closes for real, whatever the prevent-close flag says.
    void destroyWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
#ifdef Q_OS_WIN
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
#endif

private:
    void registerPlugins();
    void setProductIcon();

    HostProject _project;
    QWidget* _view;
    bool _preventClose = false;
    bool _destroying = false;
    bool _iconSet = false;
    std::function<void()> _closeListener;

    // Before the plug-in and the channel that load it.
    PrintModuleLoader _printModule;
    PdfRenderLoader _pdfRender{&_printModule};
    ScreenInfoPlugin _screenInfo;
    UrlLauncherPlugin _urlLauncher;
    WindowManagerPlugin _windowManager{this};
    PluginRegistry _plugins;
    HostMessenger _messenger;
    HostContext _context;
    QLibrary _client;
    // Shared with the spool thread, which may hold it past the window.
    std::shared_ptr<PrintBackend> _printBackend;
    std::unique_ptr<PrintChannel> _printChannel;
};
