/*
 * Passes each open to a real PdfRenderPlugin, or returns null while refuse is set.
 */
#include "support/fake_pdf_render.h"

#include "plugins/pdf_render_plugin.h"

FakePdfRender::FakePdfRender() : _renderer(std::make_unique<PdfRenderPlugin>()) {}

FakePdfRender::~FakePdfRender() = default;

std::unique_ptr<PdfRenderDocument> FakePdfRender::open(const QString& path) {
    return refuse ? nullptr : _renderer->open(path);
}
