#pragma once
// The print job as the PDF file that goes to the print queue: one page per
// page bitmap, each image placed on its page in points. Images that PDF
// reads as they are (png_image_data.h) carry the PNG's own compressed data;
// any other PNG is decoded when its page is written and its rows deflated,
// one page at a time. Nothing here holds a copy of the job's pages: the
// images point into the bytes the caller keeps until `write` returns.

#include "png_image_data.h"

#include <QRectF>
#include <QSizeF>
#include <memory>
#include <span>

class Pipeline;

class PdfSpool {
public:
    explicit PdfSpool(QSizeF pagePoints);
    ~PdfSpool();
    PdfSpool(const PdfSpool&) = delete;
    PdfSpool& operator=(const PdfSpool&) = delete;

    // A page showing `image` in `at` (points, from the page's top left).
    void addPage(const PngImageData& image, QRectF at);
    // A page showing the PNG `png`, decoded as it is written; its decoded
    // size is `pixels`, and `grey` when it has no colour.
    void addDecodedPage(std::span<const uint8_t> png, QSize pixels, bool grey, QRectF at);
    // A page with nothing on it.
    void addBlankPage();
    int pageCount() const;

    // Writes the whole file; false when the file could not be made.
    bool write(Pipeline& out);

private:
    struct Pages;
    std::unique_ptr<Pages> _pages;
};
