// manager: sets up the console and COM where the platform has them, opens
// the window, loads the client from the folder "data" beside the program,
// registers the plug-ins, opens "print_channel" and runs the event loop.
// The print module in "data" is loaded by the first print call or PDF file.

#include "host_project.h"
#include "host_window.h"
#include "print_channel.h"

#include <QApplication>
#include <cstdio>
#include <memory>

#ifdef Q_OS_LINUX
#include "session_bus_ahead.h"
#endif
#ifdef Q_OS_WIN
#include "win32/debug_console.h"
#include "win32/entry_arguments.h"
#include <objbase.h>
#endif

namespace {

QStringList entryArguments(int argc, char** argv) {
#ifdef Q_OS_WIN
    // The wide command line, not argv: argv is in the ANSI code page.
    (void)argc;
    (void)argv;
    QStringList arguments;
    for (const std::string& a : GetEntryArgumentsUtf8()) arguments << QString::fromStdString(a);
    return arguments;
#else
    return EntryArgumentsFromArgv(argc, argv);
#endif
}

}

int main(int argc, char** argv) {
#ifdef Q_OS_WIN
    AttachParentOrDebugConsole();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
#endif
    // Taken before Qt removes the options it knows from argv.
    const QStringList arguments = entryArguments(argc, argv);

    int code = 0;
    {
        QApplication app(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("com.tarnwick.manager"));
        QCoreApplication::setApplicationName(QStringLiteral("manager"));
        QCoreApplication::setApplicationVersion(QStringLiteral(MANAGER_PRODUCT_VERSION));
#ifdef Q_OS_LINUX
        ConnectSessionBusAhead();
#endif

        HostProject project = HostProject::forProgramDir(QCoreApplication::applicationDirPath(), arguments);
        auto window = std::make_unique<HostWindow>(std::move(project));
        if (!window->openClient()) {
            code = 1;
        } else {
            // The loop ends when the client closes the window.
            QObject::connect(&app, &QApplication::lastWindowClosed, &app, [] { QCoreApplication::exit(0); });
            code = app.exec();
        }
        window.reset();
        // A job still spooling when the window went is finished, not cut short.
        PrintChannel::WaitForSpooledJobs();
    }
#ifdef Q_OS_WIN
    CoUninitialize();
#endif
    return code;
}
