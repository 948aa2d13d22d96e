#pragma once
// Renders every page of a PDF file into PNG page maps for the print
// channel, inside this process, with the host's PDF page renderer
// (Host::pdfRender()). That renders one page at a time within a process
// (Qt PDF serialises it), so pages are rendered one after another on one
// thread while finished pages are PNG-encoded on the pool's threads; the
// order of the pages is kept, and only a bounded number of rendered pages
// waits raw in memory. The print dialog renders in worker processes instead
// (parallel_page_render.h), which give the same page maps, and here only
// when the worker program cannot be started.

#include "tools/print/page_png.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <memory>

struct PageMap {
    QByteArray data;  // the complete PNG file
    int width = 0;
    int height = 0;
    // Set when `data` lies in a buffer of someone else's (a print message
    // the page was moved into), which it keeps alive.
    std::shared_ptr<const QByteArray> keepAlive;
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
    // Set from another thread to end the rendering after the page under way.
    const std::atomic<bool>* stop = nullptr;
};

// Blocking; runs on any thread. A file the renderer cannot open (or no
// renderer registered) is an error outcome.
RenderOutcome renderPdfPages(const QString& path, const RenderOptions& options = {});
