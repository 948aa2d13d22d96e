/*
 * Asks the shared loader for the print module on every open and lets that module open the file.
 */
#include "plugins/pdf_render_loader.h"

#include "print_module_loader.h"

#include <cstdio>

std::unique_ptr<PdfRenderDocument> PdfRenderLoader::open(const QString& path) {
    QString why;
    const PrintModule* module = _module->module(why);
    if (!module) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return nullptr;
    }
    return module->openPdf(path);
}
