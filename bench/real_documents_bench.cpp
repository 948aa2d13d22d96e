// Whether the print merge prints a real document as a reader prints it:
// the document is merged alone onto A4 pages (PdfMergerUtil, the merge
// module), each merged page is rendered by the print dialog's render
// workers (Qt PDF), and each is compared with a reader's print of the
// original page, fitted onto A4 as the merge fits it (real_documents.sh
// makes those with mupdf). The comparison is by cells: the page is cut
// into a grid, and a cell differs when the mean of any of its colour
// channels differs by more than a threshold, which leaves the renderers'
// own anti-aliasing and hinting out and catches a missing comment, field,
// layer or picture, a page off its place, a wrong crop or turn.
//
//   real_documents_bench SOURCE.pdf READER_DIR [options]
//     READER_DIR holds page-1.png, page-2.png, ...: the reader's pages,
//     each the shown page (crop box, turned) scaled to fit A4 at DPI,
//     not yet centred: this program centres it on a white A4 page.
//   --dpi N        resolution of both renders (default 72)
//   --grid N       cells across and down (default 32)
//   --threshold T  channel difference of a cell's means, 0-255 (default 24)
//   --save DIR     writes DIR/page-N.png for each page with a differing
//                  cell: the merged page, the reader's, the differing
//                  cells marked in red on the merged page, and Qt PDF's
//                  render of the original page
// Prints one line: "pages N worst P% page K cells C qt Q%" (the worst
// page's share of differing cells; Q, the worst share of the merged pages
// against Qt PDF's own render of the original page, fitted alike, with its
// annotations as for the screen: where the reader and the merge differ but
// Qt PDF's original agrees with the merge, the renderers disagree rather
// than the merge), or "merge failed: ..." / "render failed: ...".

#include "platform/host.h"
#include "plugins/pdf_render_plugin.h"
#include "tools/pdf_merger_util.h"
#include "tools/print/parallel_page_render.h"

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Options {
    double dpi = 72;
    int grid = 32;
    int threshold = 24;
    QString saveDir;
};

// The page on white paper, 8-bit RGB.
QImage overWhite(const QImage& image, QSize size, QPoint at) {
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage(at, image);
    return page;
}

// The reader's page centred on A4, as the merge centres the page's box.
QImage readerPage(const QString& path, QSize a4) {
    const QImage fitted(path);
    if (fitted.isNull()) return {};
    return overWhite(fitted, a4,
                     QPoint(int(std::lround((a4.width() - fitted.width()) / 2.0)),
                            int(std::lround((a4.height() - fitted.height()) / 2.0))));
}

// For each cell, row by row: the means of red, green and blue.
std::vector<double> cellMeans(const QImage& page, int grid) {
    std::vector<double> sums(size_t(grid) * grid * 3, 0), counts(size_t(grid) * grid, 0);
    for (int y = 0; y < page.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        const int cy = std::min(grid - 1, y * grid / page.height());
        for (int x = 0; x < page.width(); ++x) {
            const size_t cell = size_t(cy) * grid + std::min(grid - 1, x * grid / page.width());
            sums[cell * 3] += qRed(row[x]);
            sums[cell * 3 + 1] += qGreen(row[x]);
            sums[cell * 3 + 2] += qBlue(row[x]);
            counts[cell] += 1;
        }
    }
    for (size_t i = 0; i < sums.size(); ++i) sums[i] /= std::max(1.0, counts[i / 3]);
    return sums;
}

// Which cells differ, row by row.
std::vector<bool> differingCells(const QImage& merged, const QImage& reader, const Options& options) {
    const std::vector<double> a = cellMeans(merged, options.grid), b = cellMeans(reader, options.grid);
    std::vector<bool> differs(a.size() / 3);
    for (size_t cell = 0; cell < differs.size(); ++cell)
        for (int c = 0; c < 3; ++c)
            differs[cell] = differs[cell] || std::abs(a[cell * 3 + c] - b[cell * 3 + c]) > options.threshold;
    return differs;
}

// The merged page, the reader's, the merged one with the differing cells
// marked, and Qt PDF's original, side by side.
void saveComparison(const QString& path, const QImage& merged, const QImage& reader, const QImage& qt,
                    const std::vector<bool>& differs, int grid) {
    const int w = merged.width(), h = merged.height();
    QImage sheet(4 * w + 30, h, QImage::Format_RGB32);
    sheet.fill(Qt::darkGray);
    QPainter painter(&sheet);
    painter.drawImage(0, 0, merged);
    painter.drawImage(w + 10, 0, reader);
    painter.drawImage(2 * w + 20, 0, merged);
    if (!qt.isNull()) painter.drawImage(3 * w + 30, 0, qt);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 0, 90));
    for (int cy = 0; cy < grid; ++cy)
        for (int cx = 0; cx < grid; ++cx)
            if (differs[size_t(cy) * grid + cx]) {
                const int x0 = cx * w / grid, x1 = (cx + 1) * w / grid, y0 = cy * h / grid, y1 = (cy + 1) * h / grid;
                painter.drawRect(2 * w + 20 + x0, y0, x1 - x0, y1 - y0);
            }
    painter.end();
    sheet.save(path);
}

RenderOutcome renderInWorkers(const QString& path, double dpi) {
    ParallelPageRender job(path, {.dpi = dpi});
    QEventLoop loop;
    QObject::connect(&job, &ParallelPageRender::finished, &loop, &QEventLoop::quit);
    job.start();
    if (!job.isFinished()) loop.exec();
    return job.takeOutcome();
}

// Qt PDF's render of the original page, fitted and centred on A4 as the
// merge fits it.
QImage qtOriginalPage(QPdfDocument& document, int page, QSize a4) {
    const QSizeF points = document.pagePointSize(page);
    if (points.isEmpty()) return {};
    const double scale = std::min(a4.width() / points.width(), a4.height() / points.height());
    const QSize size(std::max(1, int(std::lround(points.width() * scale))),
                     std::max(1, int(std::lround(points.height() * scale))));
    QPdfDocumentRenderOptions render;
    render.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
    const QImage fitted = document.render(page, size, render);
    return overWhite(fitted, a4,
                     QPoint(int(std::lround((a4.width() - size.width()) / 2.0)),
                            int(std::lround((a4.height() - size.height()) / 2.0))));
}

int compare(const QString& source, const QDir& readerDir, const Options& options) {
    QTemporaryDir dir;
    const QString merged = dir.filePath(QStringLiteral("merged.pdf"));
    const PdfMergeResult result = PdfMergerUtil::mergePdfs({source}, merged);
    if (!result.ok()) {
        std::printf("merge failed: %s\n",
                    result.failures.isEmpty() ? "no output" : result.failures[0].message.toLocal8Bit().constData());
        return 1;
    }
    const RenderOutcome outcome = renderInWorkers(merged, options.dpi);
    if (!outcome.ok()) {
        std::printf("render failed: %s\n", outcome.error.toLocal8Bit().constData());
        return 1;
    }
    QPdfDocument original;
    original.load(source);
    double worst = 0, worstQt = 0;
    int worstPage = 0, worstCells = 0;
    for (qsizetype i = 0; i < outcome.pages.size(); ++i) {
        const QImage page = QImage::fromData(outcome.pages[i].data, "PNG");
        const QImage printed = overWhite(page, page.size(), {});
        const QString readerPath = readerDir.filePath(QStringLiteral("page-%1.png").arg(i + 1));
        const QImage reader = readerPage(readerPath, page.size());
        if (reader.isNull()) {
            std::printf("render failed: no reader page %s\n", readerPath.toLocal8Bit().constData());
            return 1;
        }
        const std::vector<bool> differs = differingCells(printed, reader, options);
        const int cells = int(std::count(differs.begin(), differs.end(), true));
        const double share = 100.0 * cells / double(differs.size());
        const QImage qt = qtOriginalPage(original, int(i), page.size());
        if (cells > 0 && !options.saveDir.isEmpty())
            saveComparison(QDir(options.saveDir).filePath(QStringLiteral("page-%1.png").arg(i + 1)), printed, reader,
                           qt, differs, options.grid);
        if (worstPage == 0 || share > worst) worst = share, worstPage = int(i + 1), worstCells = cells;
        if (!qt.isNull()) {
            const std::vector<bool> qtDiffers = differingCells(printed, qt, options);
            worstQt = std::max(worstQt, 100.0 * double(std::count(qtDiffers.begin(), qtDiffers.end(), true)) /
                                            double(qtDiffers.size()));
        } else {
            worstQt = 100;
        }
    }
    std::printf("pages %lld worst %.1f%% page %d cells %d qt %.1f%%\n", qlonglong(outcome.pages.size()), worst,
                worstPage, worstCells, worstQt);
    return 0;
}

}

int main(int argc, char** argv) {
    // Qt PDF and QImage need an application object; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The host's PDF page renderer, for a job the workers cannot take.
    PdfRenderPlugin pdfRender;
    PluginRegistry plugins;
    plugins.add(plugin_names::kPdfRender, &pdfRender);
    HostContext host{&plugins};
    Host::attach(&host);

    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: %s SOURCE.pdf READER_DIR [--dpi N] [--grid N] [--threshold T] [--save DIR]\n",
                     argv[0]);
        return 2;
    }
    Options options;
    for (qsizetype i = 3; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--dpi")) options.dpi = args[i + 1].toDouble();
        else if (args[i] == QLatin1String("--grid")) options.grid = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--threshold")) options.threshold = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--save")) options.saveDir = args[i + 1];
        else {
            std::fprintf(stderr, "unknown option %s\n", args[i].toLocal8Bit().constData());
            return 2;
        }
    }
    if (options.dpi <= 0 || options.grid <= 0 || options.threshold < 0) {
        std::fprintf(stderr, "--dpi, --grid and --threshold take positive numbers\n");
        return 2;
    }
    return compare(args[1], QDir(args[2]), options);
}
