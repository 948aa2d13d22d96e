#pragma once
// The print module: the platform's print back end and the PDF page
// renderer, in a library of their own beside the client (data/host_print).
// They bring Qt Print Support, Qt PDF, libcups, qpdf and what those load
// (GnuTLS, Avahi, Kerberos), which the window's first frame does not need:
// the host loads the module the first time a print call or a PDF file asks
// for it (PrintModuleLoader). Both sides include this header; the module
// exports one C function that hands over its factories.

#include "platform/pdf_render.h"
#include "print/print_backend.h"

#include <QString>
#include <memory>

struct PrintModule {
    std::unique_ptr<PrintBackend> (*makeBackend)();
    // None when the file cannot be opened as a PDF.
    std::unique_ptr<PdfRenderDocument> (*openPdf)(const QString& path);
};

extern "C" using PrintModuleEntry = const PrintModule* (*)();
inline constexpr const char* kPrintModuleEntrySymbol = "manager_print_module";
