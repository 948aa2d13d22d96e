#pragma once
// The PDF page rendering plug-in: opens a PDF file, counts its pages and
// renders one page into an image of a given size.

#include "platform/plugin_registry.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>

class PdfRenderDocument {
public:
    virtual ~PdfRenderDocument() = default;
    virtual int pageCount() const = 0;
    // Page size in points (1/72 inch).
    virtual QSizeF pageSize(int page) const = 0;
    virtual QImage render(int page, QSize pixels) = 0;
};

class PdfRender : public Plugin {
public:
    // None when the file cannot be opened as a PDF.
    virtual std::unique_ptr<PdfRenderDocument> open(const QString& path) = 0;
};
