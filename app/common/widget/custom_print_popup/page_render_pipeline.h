#pragma once
// Renders every page of a PDF file into PNG page maps for the print
// channel. Qt PDF serialises rendering internally, so pages are rendered
// one after another on one thread while finished pages are PNG-encoded on
// the pool's threads; the order of the pages is kept, and only a bounded
// number of rendered pages waits raw in memory.

#include <QByteArray>
#include <QCoroFwd>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>

struct PageMap {
    QByteArray data;  // the complete PNG file
    int width = 0;
    int height = 0;
};

struct RenderOutcome {
    QList<PageMap> pages;
    // Set when the document could not be rendered at all; the pages are
    // then not to be used.
    QString error;
    bool ok() const { return error.isEmpty(); }
};

struct RenderOptions {
    double dpi = 300;
    // Rendered pages allowed to wait for their encoding at once.
    int maxRawPages = 4;
    // zlib level: these files only travel to the host, so speed wins.
    int pngCompression = 1;
};

// Page size in points to pixels, cut toward zero: A4 gives 2479 x 3508.
QSize pagePixelSize(QSizeF points, double dpi = 300);

// Blocking; for worker threads and benchmarks.
RenderOutcome renderPdfPages(const QString& path, const RenderOptions& options = {});

// The same on a thread of its own, awaited from the UI thread.
QCoro::Task<RenderOutcome> renderPdfPagesAsync(QString path, RenderOptions options = {});
