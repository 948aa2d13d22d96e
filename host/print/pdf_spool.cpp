#include "pdf_spool.h"

#include "tools/plain_number.h"

#include <qpdf/Pipeline.hh>

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace {

// A number as PDF writes it: a period, at most four decimals, none that
// are zero (tools/plain_number.h: never the locale's comma).
std::string number(double value) { return plain_number::real(value, 4); }

std::string integer(long long value) { return plain_number::integer(value); }
std::string reference(int object) { return integer(object) + " 0 R"; }

// Objects 1 and 2 are the catalog and the page tree, written last.
constexpr int kCatalog = 1;
constexpr int kPageTree = 2;

}

// The file as it goes out: every object's offset is counted as it is
// written, for the cross-reference table at the end.
class PdfSpool::File {
public:
    File(Pipeline& out, QSizeF pagePoints) : _out(out), _pagePoints(pagePoints), _offsets(kPageTree + 1, 0) {
        // The comment of bytes above 127 marks the file as binary.
        guarded([&] { put("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"); });
    }

    bool failed() const { return _failed; }

    void image(int width, int height, int channels, std::span<const std::span<const uint8_t>> chunks,
               std::span<const uint8_t> rows, QRectF at) {
        guarded([&] {
            uint64_t length = rows.size();
            for (const auto& chunk : chunks) length += chunk.size();
            const int object = begin();
            const std::string w = integer(width);
            // Rows behind PNG filter bytes, each its own filter.
            put("<< /Type /XObject /Subtype /Image /Width " + w + " /Height " + integer(height) +
                " /BitsPerComponent 8 /ColorSpace " + (channels == 1 ? "/DeviceGray" : "/DeviceRGB") +
                " /Filter /FlateDecode /DecodeParms << /Predictor 15 /Colors " + integer(channels) +
                " /BitsPerComponent 8 /Columns " + w + " >> /Length " + integer((long long)length) +
                " >>\nstream\n");
            put(rows);
            for (const auto& chunk : chunks) put(chunk);
            put("\nendstream\nendobj\n");
            // PDF counts from the bottom left.
            const double bottom = _pagePoints.height() - at.bottom();
            page(stream("q " + number(at.width()) + " 0 0 " + number(at.height()) + " " + number(at.left()) + " " +
                        number(bottom) + " cm /Im0 Do Q\n"),
                 "<< /XObject << /Im0 " + reference(object) + " >> >>");
        });
    }

    void blank() {
        guarded([&] { page(stream(std::string()), "<< >>"); });
    }

    bool end() {
        guarded([&] {
            std::string kids;
            for (int page : _pageObjects) kids += (kids.empty() ? "" : " ") + reference(page);
            begin(kPageTree);
            put("<< /Type /Pages /Kids [" + kids + "] /Count " + integer((long long)_pageObjects.size()) +
                " >>\nendobj\n");
            begin(kCatalog);
            put("<< /Type /Catalog /Pages " + reference(kPageTree) + " >>\nendobj\n");
            const uint64_t table = _at;
            std::string xref = "xref\n0 " + integer((long long)_offsets.size()) + "\n0000000000 65535 f \n";
            for (size_t i = 1; i < _offsets.size(); ++i)
                xref += plain_number::padded(_offsets[i], 10) + " 00000 n \n";
            put(xref);
            put("trailer\n<< /Size " + integer((long long)_offsets.size()) + " /Root " + reference(kCatalog) +
                " >>\nstartxref\n" + integer((long long)table) + "\n%%EOF\n");
            _out.finish();
        });
        return !_failed;
    }

private:
    // Once the pipeline throws (a queue that stopped taking the document),
    // nothing more is sent.
    template <class Work>
    void guarded(Work&& work) {
        if (_failed) return;
        try {
            work();
        } catch (const std::exception&) {
            _failed = true;
        }
    }

    void put(std::span<const uint8_t> bytes) {
        if (bytes.empty()) return;
        _out.write(bytes.data(), bytes.size());
        _at += bytes.size();
    }
    void put(const std::string& text) {
        put(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }

    // Starts the next object, or the one given; returns its number.
    int begin(int object = 0) {
        if (object == 0) {
            object = int(_offsets.size());
            _offsets.push_back(0);
        }
        _offsets[size_t(object)] = _at;
        put(integer(object) + " 0 obj\n");
        return object;
    }

    int stream(const std::string& content) {
        const int object = begin();
        put("<< /Length " + integer((long long)content.size()) + " >>\nstream\n" + content + "\nendstream\nendobj\n");
        return object;
    }

    void page(int content, const std::string& resources) {
        const int page = begin();
        put("<< /Type /Page /Parent " + reference(kPageTree) + " /MediaBox [0 0 " + number(_pagePoints.width()) + " " +
            number(_pagePoints.height()) + "] /Resources " + resources + " /Contents " + reference(content) +
            " >>\nendobj\n");
        _pageObjects.push_back(page);
    }

    Pipeline& _out;
    QSizeF _pagePoints;
    std::vector<uint64_t> _offsets;  // by object number; 0 is the free list's head
    std::vector<int> _pageObjects;
    uint64_t _at = 0;
    bool _failed = false;
};

// The pages of a spool that has no pipeline yet, in order.
struct PdfSpool::Kept {
    struct Page {
        std::optional<PngImageData> png;
        std::optional<DeflatedImage> decoded;
        QRectF at;  // neither: a blank page
    };
    std::vector<Page> pages;
};

PdfSpool::PdfSpool(QSizeF pagePoints) : _pagePoints(pagePoints), _kept(std::make_unique<Kept>()) {}

PdfSpool::PdfSpool(QSizeF pagePoints, Pipeline& out)
    : _pagePoints(pagePoints), _streamed(std::make_unique<File>(out, pagePoints)) {}

PdfSpool::~PdfSpool() = default;

void PdfSpool::addPage(const PngImageData& image, QRectF at) {
    ++_pages;
    if (_kept) _kept->pages.push_back({image, std::nullopt, at});
    else _streamed->image(image.width, image.height, image.channels, image.idat, {}, at);
}

void PdfSpool::addDecodedPage(DeflatedImage image, QRectF at) {
    ++_pages;
    if (_kept) {
        _kept->pages.push_back({std::nullopt, std::move(image), at});
        return;
    }
    _streamed->image(image.width, image.height, image.grey ? 1 : 3, {}, image.data, at);
}

void PdfSpool::addBlankPage() {
    ++_pages;
    if (_kept) _kept->pages.push_back({});
    else _streamed->blank();
}

int PdfSpool::pageCount() const { return _pages; }

bool PdfSpool::failed() const { return _streamed && _streamed->failed(); }

bool PdfSpool::finish() { return _streamed && _streamed->end(); }

bool PdfSpool::write(Pipeline& out) {
    if (!_kept) return false;
    File file(out, _pagePoints);
    for (const Kept::Page& page : _kept->pages) {
        if (page.png) file.image(page.png->width, page.png->height, page.png->channels, page.png->idat, {}, page.at);
        else if (page.decoded)
            file.image(page.decoded->width, page.decoded->height, page.decoded->grey ? 1 : 3, {}, page.decoded->data,
                       page.at);
        else file.blank();
    }
    return file.end();
}
