/*
 * Builds one-page PDFs, merges and renders them, and tells which colours ended up where. The bytes
 * from onePage go through mergedPage, which writes them to the fixture's folder, merges them and
 * has renderMerged turn the result into images for inkAt, inkIn and markedIn to sample. An Ink
 * links both ends: operatorOf paints it and colourOf is what a pixel is matched against, so the
 * two switches must agree.
 */
#include "rendered_page.h"

#include "pdf_file.h"
#include "tools/pdf_merger_util.h"
#include "tools/print/parallel_page_render.h"

#include <QColor>
#include <QFile>
#include <QSignalSpy>
#include <climits>
#include <cstdlib>

namespace {

QColor colourOf(Ink ink) {
    switch (ink) {
    case Ink::Red: return Qt::red;
    case Ink::Green: return Qt::green;
    case Ink::Blue: return Qt::blue;
    case Ink::Black: return Qt::black;
    case Ink::White: return Qt::white;
    case Ink::PaleBlue: return QColor(128, 128, 255);
    }
    return {};
}

}

const char* operatorOf(Ink ink) {
    switch (ink) {
    case Ink::Red: return "1 0 0 rg";
    case Ink::Green: return "0 1 0 rg";
    case Ink::Blue: return "0 0 1 rg";
    case Ink::Black: return "0 g";
    case Ink::White: return "1 g";
    case Ink::PaleBlue: return "0.5 0.5 1 rg";
    }
    return "";
}

const char* nameOf(Ink ink) {
    switch (ink) {
    case Ink::Red: return "red";
    case Ink::Green: return "green";
    case Ink::Blue: return "blue";
    case Ink::Black: return "black";
    case Ink::White: return "white";
    case Ink::PaleBlue: return "pale blue";
    }
    return "";
}

// Content that fills x, y, width, height in `ink`.
QByteArray fill(Ink ink, double x, double y, double width, double height) {
    // The colour stays set for whatever follows, and the closing newline lets calls be joined with
    // +, later fills painting over earlier ones.
    return QByteArray(operatorOf(ink)) + ' ' + QByteArray::number(x) + ' ' + QByteArray::number(y) + ' ' +
           QByteArray::number(width) + ' ' + QByteArray::number(height) + " re f\n";
}

// The merged pages, rendered by the print dialog's render workers.
std::vector<QImage> renderMerged(const QString& path) {
    ParallelPageRender job(path, {.dpi = kPrintedPageDpi, .maxWorkers = 2});
    // The spy is attached before start, and the wait is skipped if the job has already finished,
    // since wait only sees a signal that comes after it is called.
    QSignalSpy finished(&job, &ParallelPageRender::finished);
    job.start();
    if (!job.isFinished()) EXPECT_TRUE(finished.wait(60000));
    EXPECT_FALSE(job.renderedInProcess());
    const RenderOutcome outcome = job.takeOutcome();
    EXPECT_TRUE(outcome.ok()) << outcome.error.toStdString();
    std::vector<QImage> pages;
    for (const PageMap& page : outcome.pages) pages.push_back(QImage::fromData(page.data, "PNG"));
    return pages;
}

// The ink nearest to the colour at x, y points from the A4 page's lower left.
Ink inkAt(const QImage& page, double x, double y) {
    // Image rows count from the top, PDF points from the bottom: on a page 842 rows high, y 20
    // reads row 821.
    const QColor c = page.pixelColor(int(x), page.height() - 1 - int(y));
    Ink nearest = Ink::White;
    int best = INT_MAX;
    for (Ink ink : {Ink::White, Ink::Red, Ink::Green, Ink::Blue, Ink::Black, Ink::PaleBlue}) {
        const QColor e = colourOf(ink);
        const int d = std::abs(c.red() - e.red()) + std::abs(c.green() - e.green()) + std::abs(c.blue() - e.blue());
        // Distances are summed over the three channels, so a softened edge still gets an ink: 200,
        // 200, 255 is 110 from white and 144 from pale blue, and counts as white.
        if (d < best) best = d, nearest = ink;
    }
    return nearest;
}

// The pixels of `ink`'s colour within x, y, width, height points of the page.
int inkIn(const QImage& page, Ink ink, double x, double y, double width, double height) {
    int count = 0;
    for (int px = int(x); px < int(x + width); ++px)
        for (int py = int(y); py < int(y + height); ++py) count += inkAt(page, px + 0.5, py + 0.5) == ink;
    return count;
}

// Any pixel not white within x, y, width, height points of the page.
int markedIn(const QImage& page, double x, double y, double width, double height) {
    // The area matches the number of pixels inkIn visits when the arguments are whole numbers;
    // fractions may round differently.
    return int(width) * int(height) - inkIn(page, Ink::White, x, y, width, height);
}

QByteArray onePage(const QByteArray& tree, const QByteArray& page, const QByteArray& content,
                   const QList<QByteArray>& more, const QByteArray& catalogue) {
    // The order gives the object numbers that the references rely on: catalogue 1, page tree 2,
    // page 3, content 4, so `more` begins at 5.
    QList<QByteArray> objects{"<</Type/Catalog/Pages 2 0 R" + catalogue + ">>",
                              "<</Type/Pages/Kids[3 0 R]/Count 1" + tree + ">>",
                              "<</Type/Page/Parent 2 0 R/Contents 4 0 R" + page + ">>", pdfStream(content)};
    return pdfFile(objects + more);
}

QString PrintedPageTest::output() const { return dir.filePath(QStringLiteral("合并后文档.pdf")); }

QString PrintedPageTest::write(const QString& name, const QByteArray& bytes) const {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

QImage PrintedPageTest::mergedPage(const QByteArray& bytes) {
    // Each call reuses the same two paths, so a test looping over cases replaces the previous
    // input.
    const PdfMergeResult result = PdfMergerUtil::mergePdfs({write(QStringLiteral("资料.pdf"), bytes)}, output());
    EXPECT_TRUE(result.ok()) << result.failures.value(0).message.toStdString();
    const std::vector<QImage> pages = renderMerged(output());
    EXPECT_EQ(pages.size(), 1u);
    return pages.empty() ? QImage() : pages[0];
}
