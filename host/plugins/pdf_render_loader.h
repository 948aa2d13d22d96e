#pragma once
// The PDF page rendering plug-in as the host registers it: the renderer
// (PdfRenderPlugin, on Qt PDF) is in the print module, which the first
// file opened loads.

#include "platform/pdf_render.h"

class PrintModuleLoader;

class PdfRenderLoader : public PdfRender {
public:
    explicit PdfRenderLoader(PrintModuleLoader* module) : _module(module) {}
    // None, with the reason on the error stream, also when the module
    // cannot be loaded.
    std::unique_ptr<PdfRenderDocument> open(const QString& path) override;

private:
    PrintModuleLoader* _module;
};
