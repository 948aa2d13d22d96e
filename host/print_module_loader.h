#pragma once
// Loads the print module (print_module.h) the first time it is asked for:
// on the window thread, or on the thread of a print job that the client
// renders itself (through the PDF page renderer), perhaps both at once.
// The module stays loaded once it is: the back ends it made may still be
// spooling on the spool thread when the window goes.

#include "print_module.h"

#include <QLibrary>
#include <QMutex>
#include <QString>

class PrintModuleLoader {
public:
    // `library` is the module's path without its suffix; empty: there is
    // no module (a window that only hosts a view).
    explicit PrintModuleLoader(QString library = {});
    PrintModuleLoader(const PrintModuleLoader&) = delete;
    PrintModuleLoader& operator=(const PrintModuleLoader&) = delete;

    // The module; null, with the reason in `why`, when it cannot be loaded.
    // A call after a failure tries again.
    const PrintModule* module(QString& why);

private:
    // Held while the module loads: a second caller waits for it rather
    // than loading it again beside the first.
    QMutex _mutex;
    QLibrary _library;
    const PrintModule* _module = nullptr;
};
