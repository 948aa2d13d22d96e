/*
 * Declares the PdfRender implementation that opens documents with Qt PDF.
 */
#pragma once

#include "platform/pdf_render.h"

class PdfRenderPlugin : public PdfRender {
public:
    std::unique_ptr<PdfRenderDocument> open(const QString& path) override;
};
