/*
 * Opens PDF files with Qt PDF and hands them out behind the PdfRenderDocument interface, with one
 * QPdfDocument per opened file.
 */
#include "plugins/pdf_render_plugin.h"

#include <QPdfDocument>

namespace {
class QtPdfRenderDocument : public PdfRenderDocument {
public:
    std::unique_ptr<QPdfDocument> document = std::make_unique<QPdfDocument>();
    int pageCount() const override { return document->pageCount(); }
    // In points of 1/72 inch, whereas render() takes its size in pixels.
    QSizeF pageSize(int page) const override { return document->pagePointSize(page); }
    QImage render(int page, QSize pixels) override { return document->render(page, pixels); }
};
}

std::unique_ptr<PdfRenderDocument> PdfRenderPlugin::open(const QString& path) {
    auto doc = std::make_unique<QtPdfRenderDocument>();
    if (doc->document->load(path) != QPdfDocument::Error::None) return nullptr;
    return doc;
}
