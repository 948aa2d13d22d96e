#pragma once
// The pages of a print job on their way into its PDF. Every page is looked
// at on all cores, a few pages ahead of the spool, which takes them in
// order as they are ready: an 8-bit grey or RGB PNG whose data proves its
// rows goes in with its own data (png_image_data.h); any other PNG, and one
// whose data is not quite as our encoder writes it, is decoded once, laid
// on white and deflated, one decoded page per core at a time; a page past
// the size limit (print_backend.h) or that does not decode ends the job
// where it is.

#include "pdf_spool.h"
#include "png_image_data.h"
#include "print_backend.h"

#include <QRect>
#include <condition_variable>
#include <iosfwd>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

// What one page turned out to be once looked at.
struct CheckedPage {
    std::optional<PngImageData> passThrough;  // spooled with its own data
    std::optional<DeflatedImage> decoded;     // else its rows, decoded once
    bool ok() const { return passThrough || decoded; }
    QSize size() const;
};

CheckedPage CheckPage(std::span<const uint8_t> png);

// The pages of a job looked at on `threads` threads (0: one per core) from
// the moment it is made, at most a few pages beyond the one taken last, so
// that what waits to be spooled stays small. One thread looks at each page
// only when it is taken. `pages` must outlive it.
class PageChecks {
public:
    explicit PageChecks(const std::vector<PrintPage>& pages, unsigned threads = 0);
    ~PageChecks();
    PageChecks(const PageChecks&) = delete;
    PageChecks& operator=(const PageChecks&) = delete;

    size_t size() const { return _pages.size(); }
    // Page `index` once looked at; each page once, in order.
    CheckedPage take(size_t index);
    // No page is begun after this: the job ended.
    void stop();

private:
    void work();

    const std::vector<PrintPage>& _pages;
    std::vector<std::optional<CheckedPage>> _checked;
    size_t _window = 0;
    std::mutex _lock;
    std::condition_variable _ready, _room;
    size_t _next = 0;   // the next page a thread begins
    size_t _taken = 0;  // the pages taken so far
    bool _stopped = false;
    std::vector<std::thread> _threads;
};

// The pages in their order, checked on `threads` threads (0: one per core).
std::vector<CheckedPage> CheckPages(const std::vector<PrintPage>& pages, unsigned threads = 0);

// Where the pages go: the printable area of the sheet in device pixels,
// from the sheet's top left, and the size of a device pixel in points.
struct PrintableArea {
    QRect pixels;
    double pointsPerPixel = 1;
};

// Checks `pages` and adds them to `spool` in order, each fitted to `area`
// and centred (page_placement.h), writing the job's lines to `out` and
// `err`. True when every page is in; else the spool ends with a blank page
// for the first page that cannot be printed, as a printer ends the job on
// a page it had started, and the pages before it print.
bool SpoolPages(PdfSpool& spool, const std::vector<PrintPage>& pages, const PrintableArea& area, std::ostream& out,
                std::ostream& err, unsigned threads = 0);
// The same with the checks under way already; false too when the spool
// stopped taking pages (its queue refused the document).
bool SpoolPages(PdfSpool& spool, PageChecks& checks, const std::vector<PrintPage>& pages, const PrintableArea& area,
                std::ostream& out, std::ostream& err);
