#include "pdf_spool_pages.h"

#include "page_placement.h"
#include "tools/print/print_trace.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <ostream>
#include <thread>

namespace {

uint8_t paeth(int left, int up, int upLeft) {
    const int p = left + up - upLeft;
    const int toLeft = std::abs(p - left), toUp = std::abs(p - up), toUpLeft = std::abs(p - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return uint8_t(left);
    return uint8_t(toUp <= toUpLeft ? up : upLeft);
}

// Rows behind the Paeth filter byte, deflated fast: the filter keeps the
// data near the size of a PNG of the same page, so that what the spool
// keeps of a decoded page stays in proportion to what was sent.
class RowDeflater {
public:
    RowDeflater(int width, int channels)
        : _channels(channels), _previous(size_t(width) * channels), _filtered(1 + _previous.size()) {
        deflateInit(&_z, 1);
    }
    ~RowDeflater() { deflateEnd(&_z); }

    void row(const uint8_t* row) {
        _filtered[0] = 4;
        const size_t n = _previous.size();
        for (size_t i = 0; i < n; ++i) {
            const bool first = i < size_t(_channels);
            const uint8_t predicted = paeth(first ? 0 : row[i - _channels], _previous[i], first ? 0 : _previous[i - _channels]);
            _filtered[1 + i] = uint8_t(row[i] - predicted);
        }
        std::copy(row, row + n, _previous.begin());
        put(_filtered.data(), _filtered.size(), Z_NO_FLUSH);
    }
    std::vector<uint8_t> finish() {
        put(nullptr, 0, Z_FINISH);
        return std::move(_out);
    }

private:
    void put(const uint8_t* data, size_t size, int flush) {
        _z.next_in = const_cast<Bytef*>(data);
        _z.avail_in = uInt(size);
        uint8_t buffer[1 << 14];
        int status;
        do {
            _z.next_out = buffer;
            _z.avail_out = sizeof buffer;
            status = deflate(&_z, flush);
            _out.insert(_out.end(), buffer, buffer + (sizeof buffer - _z.avail_out));
        } while (flush == Z_FINISH ? status == Z_OK : _z.avail_out == 0);
    }

    z_stream _z{};
    int _channels;
    std::vector<uint8_t> _previous, _filtered, _out;
};

// Qt refuses to decode an image over its allocation limit (128 MB by
// default), less than an RGBA page at the page limit takes (139 MB; twice
// that at 16 bits a sample, which Qt decodes to 8 bytes a pixel). The
// limit is one for the whole program, the client's own pictures too: it is
// raised only while a page that needs more decodes, once its data has
// proved its size, and set back when the last such page is done.
class AllocationLimitAtLeast {
public:
    explicit AllocationLimitAtLeast(int megabytes) {
        const std::lock_guard<std::mutex> hold(lock());
        State& s = state();
        if (s.raised == 0) s.saved = QImageReader::allocationLimit();
        if (s.saved == 0 || megabytes <= s.saved) return;  // no limit, or enough
        _raised = true;
        ++s.raised;
        if (megabytes > QImageReader::allocationLimit()) QImageReader::setAllocationLimit(megabytes);
    }
    ~AllocationLimitAtLeast() {
        if (!_raised) return;
        const std::lock_guard<std::mutex> hold(lock());
        if (--state().raised == 0) QImageReader::setAllocationLimit(state().saved);
    }
    AllocationLimitAtLeast(const AllocationLimitAtLeast&) = delete;
    AllocationLimitAtLeast& operator=(const AllocationLimitAtLeast&) = delete;

private:
    struct State {
        int raised = 0;  // pages decoding under a raised limit
        int saved = 0;   // the limit before the first of them
    };
    static std::mutex& lock() {
        static std::mutex m;
        return m;
    }
    static State& state() {
        static State s;
        return s;
    }
    bool _raised = false;
};

// Any PNG that Qt decodes: its size is checked against the limit from its
// header, and its data proved to hold every row, before Qt sizes the
// pixels; transparent pixels show the paper.
std::optional<DeflatedImage> decode(std::span<const uint8_t> png) {
    const std::optional<PngLayout> layout = ReadPngLayout(png);
    if (!layout || !WithinPageLimit(layout->width, layout->height) || !InflatesToAllItsRows(*layout))
        return std::nullopt;
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(png.data()), qsizetype(png.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    const QSize claimed = reader.size();
    if (claimed != QSize(layout->width, layout->height)) return std::nullopt;
    const int64_t bytesPerPixel = layout->depth == 16 ? 8 : 4;
    const AllocationLimitAtLeast room(int(((int64_t(layout->width) * layout->height * bytesPerPixel) >> 20) + 1));
    const QImage image = reader.read();
    if (image.isNull()) return std::nullopt;

    DeflatedImage result{image.width(), image.height(), image.isGrayscale(), {}};
    const int channels = result.grey ? 1 : 3;
    RowDeflater deflater(image.width(), channels);
    std::vector<uint8_t> row(size_t(image.width()) * channels);
    // A band at a time in one format, so that the decoded page is the only
    // whole copy held.
    constexpr int kBand = 64;
    for (int top = 0; top < image.height(); top += kBand) {
        const QImage band = image.copy(0, top, image.width(), std::min(kBand, image.height() - top))
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < band.height(); ++y) {
            const auto* pixels = reinterpret_cast<const QRgb*>(band.constScanLine(y));
            for (int x = 0; x < band.width(); ++x) {
                // Premultiplied over white: what the pixel leaves uncovered is paper.
                const int paper = 255 - qAlpha(pixels[x]);
                if (result.grey) {
                    row[size_t(x)] = uint8_t(qRed(pixels[x]) + paper);
                } else {
                    row[3 * size_t(x)] = uint8_t(qRed(pixels[x]) + paper);
                    row[3 * size_t(x) + 1] = uint8_t(qGreen(pixels[x]) + paper);
                    row[3 * size_t(x) + 2] = uint8_t(qBlue(pixels[x]) + paper);
                }
            }
            deflater.row(row.data());
        }
    }
    result.data = deflater.finish();
    return result;
}

}

QSize CheckedPage::size() const {
    if (passThrough) return {passThrough->width, passThrough->height};
    if (decoded) return {decoded->width, decoded->height};
    return {};
}

CheckedPage CheckPage(std::span<const uint8_t> png) {
    CheckedPage page;
    if (auto image = ReadPassThroughPng(png)) {
        if (!WithinPageLimit(image->width, image->height)) return page;
        if (InflatesToItsRows(*image)) {
            page.passThrough = std::move(image);
            return page;
        }
        // Valid for a decoder all the same (an empty IDAT chunk, data after
        // the last row): it takes the decoded way.
    }
    page.decoded = decode(png);
    return page;
}

PageChecks::PageChecks(const std::vector<PrintPage>& pages, unsigned threads)
    : _pages(pages), _checked(pages.size()) {
    // A book's pages take tens of milliseconds each to inflate. A thread
    // holds one decoded page at a time, so there are never more of those
    // than cores. What waits for the spool is a page's place in the message
    // or its deflated rows, about the size of its PNG: a few pages a thread
    // keep every thread busy behind a page that takes long.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    _window = 4 * size_t(threads);
    if (threads == 1) return;
    for (size_t t = 0; t < threads && t < pages.size(); ++t) _threads.emplace_back([this] { work(); });
}

PageChecks::~PageChecks() {
    stop();
    for (std::thread& t : _threads) t.join();
}

void PageChecks::stop() {
    {
        const std::lock_guard<std::mutex> hold(_lock);
        _stopped = true;
    }
    _room.notify_all();
}

void PageChecks::work() {
    for (;;) {
        size_t index;
        {
            std::unique_lock<std::mutex> hold(_lock);
            _room.wait(hold, [&] { return _stopped || _next >= _pages.size() || _next < _taken + _window; });
            if (_stopped || _next >= _pages.size()) return;
            index = _next++;
        }
        CheckedPage page = CheckPage(_pages[index].data);
        print_trace::mark("host-checked", int(index));
        {
            const std::lock_guard<std::mutex> hold(_lock);
            _checked[index] = std::move(page);
        }
        _ready.notify_all();
    }
}

CheckedPage PageChecks::take(size_t index) {
    if (_threads.empty()) {
        CheckedPage page = CheckPage(_pages[index].data);
        print_trace::mark("host-checked", int(index));
        return page;
    }
    std::unique_lock<std::mutex> hold(_lock);
    _ready.wait(hold, [&] { return _checked[index].has_value(); });
    CheckedPage page = std::move(*_checked[index]);
    _checked[index].reset();
    _taken = index + 1;
    hold.unlock();
    _room.notify_all();
    return page;
}

std::vector<CheckedPage> CheckPages(const std::vector<PrintPage>& pages, unsigned threads) {
    PageChecks checks(pages, threads);
    std::vector<CheckedPage> checked;
    checked.reserve(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) checked.push_back(checks.take(i));
    return checked;
}

bool SpoolPages(PdfSpool& spool, const std::vector<PrintPage>& pages, const PrintableArea& area, std::ostream& out,
                std::ostream& err, unsigned threads) {
    PageChecks checks(pages, threads);
    return SpoolPages(spool, checks, pages, area, out, err);
}

bool SpoolPages(PdfSpool& spool, PageChecks& checks, const std::vector<PrintPage>& pages, const PrintableArea& area,
                std::ostream& out, std::ostream& err) {
    const QRect& printable = area.pixels;
    const double scale = area.pointsPerPixel;
    for (size_t i = 0; i < pages.size(); ++i) {
        CheckedPage page = checks.take(i);
        if (!page.ok()) {
            checks.stop();
            err << print_log::kDecodeFailed << std::endl;
            spool.addBlankPage();
            return false;
        }
        const QSize size = page.size();
        if (size.width() != pages[i].width || size.height() != pages[i].height)
            print_log::sizeMismatch(out, size.width(), size.height(), pages[i].width, pages[i].height);
        const PagePlacement at =
            FitPageToPrintableArea(printable.width(), printable.height(), size.width(), size.height());
        const QRectF placed((printable.left() + at.left) * scale, (printable.top() + at.top) * scale,
                            at.width * scale, at.height * scale);
        if (page.passThrough) spool.addPage(*page.passThrough, placed);
        else spool.addDecodedPage(std::move(*page.decoded), placed);
        print_trace::mark("host-spooled", int(i));
        if (spool.failed()) {
            checks.stop();
            return false;
        }
    }
    return true;
}
