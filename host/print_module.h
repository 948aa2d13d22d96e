#pragma once
// The print module: the platform's print back end and the PDF page
// renderer, in a library of their own beside the client (data/host_print).
// They bring Qt Print Support, Qt PDF, libcups, qpdf and what those load
// (GnuTLS, Avahi, Kerberos), which the window's first frame does not need:
// the host loads the module the first time a print call or a PDF file asks
// for it (PrintModuleLoader). Both sides include this header; the module
// exports one C function that hands over its factories, behind the version
// of this table it was built with: the loader refuses a module of another
// version, whose table it would read with the wrong layout, and one that
// needs a symbol the system lacks (it binds them all as it loads).

#include "platform/pdf_render.h"
#include "print/print_backend.h"

#include <QString>
#include <QtGlobal>
#include <memory>

struct PrintModule {
    // Always first, whatever else changes: kPrintModuleVersion.
    quint32 version;
    std::unique_ptr<PrintBackend> (*makeBackend)();
    // None when the file cannot be opened as a PDF.
    std::unique_ptr<PdfRenderDocument> (*openPdf)(const QString& path);
};

extern "C" using PrintModuleEntry = const PrintModule* (*)();
inline constexpr const char* kPrintModuleEntrySymbol = "manager_print_module";
// One more whenever PrintModule, PrintBackend or PdfRenderDocument change.
inline constexpr quint32 kPrintModuleVersion = 2;
