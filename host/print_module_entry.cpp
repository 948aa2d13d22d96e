// The print module's one export: its factories. Built into the module
// (data/host_print) only, never into the program.

#include "plugins/pdf_render_plugin.h"
#include "print/platform_print_backend.h"
#include "print_module.h"

#include <QtGlobal>

namespace {

std::unique_ptr<PdfRenderDocument> openPdf(const QString& path) { return PdfRenderPlugin().open(path); }

const PrintModule kModule{kPrintModuleVersion, &MakePlatformPrintBackend, &openPdf};

}

extern "C" Q_DECL_EXPORT const PrintModule* manager_print_module() { return &kModule; }
