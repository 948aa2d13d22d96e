#pragma once
// The print job as the PDF file that goes to the print queue: one page per
// page bitmap, each image placed on its page in points. Images that PDF
// reads as they are (png_image_data.h) carry the PNG's own compressed data,
// which the spool does not copy: it points into the bytes the caller keeps
// until they are written. Any other page comes already decoded, laid on
// white and deflated (pdf_spool_pages.h), and the spool keeps those bytes
// until then.
//
// The file is written page by page, each page's objects whole before the
// next, and the page tree, the cross-reference table and the trailer last:
// a spool given its pipeline at the start sends every page on as soon as it
// is added, so that the queue receives the job while later pages are still
// being looked at, and nothing of a page stays once it is sent.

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
    // The pages are kept until `write`.
    explicit PdfSpool(QSizeF pagePoints);
    // Each page goes into `out` as it is added; `finish` ends the file.
    PdfSpool(QSizeF pagePoints, Pipeline& out);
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

    // The pipeline given at the start stopped taking the file: nothing more
    // is sent to it, and the file cannot be finished.
    bool failed() const;
    // Ends the file sent into the pipeline given at the start; false when
    // it could not be written to the end.
    bool finish();
    // Writes the whole file of the kept pages; false when the file could
    // not be made.
    bool write(Pipeline& out);

private:
    class File;
    struct Kept;
    QSizeF _pagePoints;
    std::unique_ptr<File> _streamed;  // with a pipeline from the start
    std::unique_ptr<Kept> _kept;      // else
    int _pages = 0;
};
