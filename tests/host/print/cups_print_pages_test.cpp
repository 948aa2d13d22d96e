// Pages that are valid PNGs but not as the client writes them, printed
// through the real queue.
#include "cups_pdf.h"
#include "png_chunks.h"
#include "print/cups_print_backend.h"

#include <QPdfDocument>
#include <QPrinterInfo>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace png_chunks;

// Needs a running CUPS queue that writes PDFs: three pages go out as one job, and the finished PDF
// is rendered and sampled by colour.
TEST(CupsPrintPages, ValidPagesThatDoNotPassThroughPrintAndAColourKeyPrintsAsPaper) {
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(cups_pdf::printerName()))
        << "no CUPS queue " << cups_pdf::printerName().toStdString() << ": run scripts/test.d/cups";
    // Left half in the key colour, right half blue.
    const QColor key(230, 20, 20);
    // RGB32 has no alpha, so the only transparency in the third page comes from the tRNS chunk
    // added below.
    QImage image(200, 300, QImage::Format_RGB32);
    image.fill(key);
    for (int y = 0; y < 300; ++y)
        for (int x = 100; x < 200; ++x) image.setPixelColor(x, y, QColor(20, 90, 250));
    const std::vector<uint8_t> rgb = clientPng(image);
    std::vector<Chunk> keyed = split(rgb);
    // tRNS must stand after IHDR and before IDAT, hence position 1. Each sample takes two bytes,
    // high byte first, so the key becomes 0,230, 0,20, 0,20.
    keyed.insert(keyed.begin() + 1, {"tRNS", {0, uint8_t(key.red()), 0, uint8_t(key.green()), 0, uint8_t(key.blue())}});
    const std::vector<uint8_t> emptyIdat = withEmptyIdat(rgb), trailing = withTrailingData(rgb, 300), colourKey = join(keyed);

    std::ostringstream out, err;
    CupsPrintBackend backend(out, err);
    const QString job = cups_pdf::uniqueJobName(QStringLiteral("decoded-way"));
    ASSERT_TRUE(backend.PrintBitmaps(cups_pdf::printerName().toStdString(),
                                     {{emptyIdat, 200, 300}, {trailing, 200, 300}, {colourKey, 200, 300}}, 1, false,
                                     job.toStdString()))
        << err.str();
    EXPECT_EQ(err.str(), "");
    // The job name is unique to this run, so a PDF left by an earlier job is not taken for this
    // one.
    const QString pdf = cups_pdf::waitForPdf(job);
    ASSERT_FALSE(pdf.isEmpty());
    QPdfDocument document;
    ASSERT_EQ(document.load(pdf), QPdfDocument::Error::None);
    ASSERT_EQ(document.pageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        // At 297 rows high, a 200x300 page is 198 wide with 6 columns spare on each side. Its
        // halves meet at x = 105, between the samples at 80 and 130.
        const QImage shown = document.render(page, QSize(210, 297)).convertToFormat(QImage::Format_RGB32);
        // The page fills the sheet's height and is centred: its halves lie
        // either side of the middle.
        const QColor left = shown.pixelColor(80, 148), right = shown.pixelColor(130, 148);
        // Blue is checked on all three pages, so a blank page cannot pass as one whose key colour
        // turned to paper.
        EXPECT_LT(right.red(), 80);
        EXPECT_GT(right.blue(), 200);
        if (page < 2) {
            EXPECT_GT(left.red(), 200);
            EXPECT_LT(left.green(), 80);
        } else {
            // The smallest channel must be near 255, which only a nearly white pixel satisfies.
            EXPECT_GT(std::min({left.red(), left.green(), left.blue()}), 240) << "the key colour printed";
        }
    }
}

}
