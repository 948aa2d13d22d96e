#pragma once
// The print job as the PDF file that goes to the print queue: one page per
// page bitmap, each image placed on its page in points. Images that PDF
// reads as they are (png_image_data.h) carry the PNG's own compressed data,
// which the spool does not copy: it points into the bytes the caller keeps
// until `write` returns. Any other page comes already decoded, laid on
// white and deflated (pdf_spool_pages.h), and the spool keeps those bytes.

#include "png_image_data.h"

#include <QRectF>
#include <QSizeF>
#include <memory>
#include <span>
#include <vector>

class Pipeline;

struct DeflatedImage {
    int width = 0;
    int height = 0;
    bool grey = false;
    std::vector<uint8_t> data;
};

class PdfSpool {
public:
    explicit PdfSpool(QSizeF pagePoints);
    ~PdfSpool();
    PdfSpool(const PdfSpool&) = delete;
    PdfSpool& operator=(const PdfSpool&) = delete;

    // A page showing `image` in `at` (points, from the page's top left).
    void addPage(const PngImageData& image, QRectF at);
    // A page showing decoded rows: `image` as zlib data of 8-bit grey or
    // RGB rows, each behind a PNG filter byte.
    void addDecodedPage(DeflatedImage image, QRectF at);
    // A page with nothing on it.
    void addBlankPage();
    int pageCount() const;

    // Writes the whole file; false when the file could not be made.
    bool write(Pipeline& out);

private:
    struct Pages;
    std::unique_ptr<Pages> _pages;
};
