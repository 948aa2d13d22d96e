// manager: opens the window, registers the plug-ins, loads the client from
// the folder "data" beside the program and runs the event loop.

#include "host_messenger.h"
#include "host_window.h"
#include "platform/host_context.h"
#include "platform/plugin_registry.h"
#include "plugins/pdf_render_plugin.h"
#include "plugins/screen_info_plugin.h"
#include "plugins/url_launcher_plugin.h"
#include "plugins/window_manager_plugin.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("com.tarnwick.manager"));
    QCoreApplication::setApplicationName(QStringLiteral("manager"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MANAGER_PRODUCT_VERSION));

    // Resolved against the program's own folder, never the working directory.
    const QString dataDir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));

    HostWindow window;

    PdfRenderPlugin pdfRender;
    ScreenInfoPlugin screenInfo;
    UrlLauncherPlugin urlLauncher;
    WindowManagerPlugin windowManager(&window);
    PluginRegistry plugins;
    plugins.add(plugin_names::kPdfRender, &pdfRender);
    plugins.add(plugin_names::kScreenInfo, &screenInfo);
    plugins.add(plugin_names::kUrlLauncher, &urlLauncher);
    plugins.add(plugin_names::kWindowManager, &windowManager);

    HostMessenger messenger;

    QLibrary client(QDir(dataDir).filePath(QStringLiteral("app")));
    auto entry = reinterpret_cast<AppEntry>(client.resolve(kAppEntrySymbol));
    if (!entry) {
        std::fprintf(stderr, "%s\n", qPrintable(client.errorString()));
        std::fprintf(stderr, "Failed to create view controller.\n");
        return 1;
    }

    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty()) arguments.removeFirst();
    HostContext context{&plugins, &messenger, window.view(), arguments, dataDir};
    if (entry(&context) != 0) {
        std::fprintf(stderr, "Failed to create view controller.\n");
        return 1;
    }

    // The loop ends when the client closes the window or ends the process.
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}
