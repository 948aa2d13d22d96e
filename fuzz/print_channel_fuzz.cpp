// Feeds arbitrary bytes to the host's side of "print_channel" as a call's
// message, read as the host reads it (byte lists viewed in the message) and
// answered by the host's handler. Its back end runs the Linux job's real
// page checks and PDF writer, into memory instead of a print queue. What
// must hold: the call is refused (an error or not-implemented reply, and no
// job), or answered with a flag and a PDF whose pages are the message's
// pages: one A4 page each, the image of each the size its PNG decodes to,
// with the pixels another decoder gets from the PNG, laid on white; a job
// that ends at a page that cannot be printed has the pages before it and a
// blank one for it, and replies false.
//
// Mutations keep to the shape of a message often enough to reach the page
// checks: a page's PNG is mutated on its own, as bytes or as the rows its
// data inflates to, its chunks' CRCs put right, and the call written again.
//
// With FUZZ_SEED_OUT=<dir> in the environment the program writes real
// channel messages into <dir> and exits: small prints of the service
// double's documents, rendered and encoded by the client's own code.

#include "platform/standard_codec.h"
#include "print/pdf_spool_pages.h"
#include "print/print_channel_handler.h"
#include "tools/print/page_png.h"
#include "tools/print/print_channel_client.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPdfDocument>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

// A4 in points, and a printable area as cups-pdf gives it at 600 dpi.
constexpr double kPageWidth = 595.0, kPageHeight = 842.0;
const PrintableArea kArea{QRect(0, 0, 4958, 7016), 72.0 / 600};
// Pixels are compared up to this size; larger pages by their size alone.
constexpr qint64 kComparedPixels = qint64{1} << 22;

QImage decodedByQt(std::span<const uint8_t> png) {
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(png.data()), qsizetype(png.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kComparedPixels) return {};
    return reader.read();
}

// The image of page `index` is what its PNG shows on white paper.
void checkImage(QPDFPageObjectHelper page, const PrintPage& sent) {
    QPDFObjectHandle xobjects = page.getObjectHandle().getKey("/Resources").getKey("/XObject");
    check(xobjects.isDictionary());
    QPDFObjectHandle image = xobjects.getKey("/Im0");
    check(image.isStream());
    QPDFObjectHandle dict = image.getDict();
    const long long width = dict.getKey("/Width").getIntValue();
    const long long height = dict.getKey("/Height").getIntValue();
    check(WithinPageLimit(width, height));
    const bool grey = dict.getKey("/ColorSpace").getName() == "/DeviceGray";
    const QImage expected = decodedByQt(sent.data);
    // A page too large to compare, or one that Qt's decoder does not read
    // although its data proves its rows (libpng limits widths of its own).
    if (expected.isNull()) return;
    check(expected.width() == width && expected.height() == height);
    const std::shared_ptr<Buffer> pixels = image.getStreamData(qpdf_dl_generalized);
    const size_t channels = grey ? 1 : 3;
    check(pixels->getSize() == size_t(width) * size_t(height) * channels);
    const QImage over = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const uint8_t* p = pixels->getBuffer();
    for (int y = 0; y < over.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(over.constScanLine(y));
        for (int x = 0; x < over.width(); ++x, p += channels) {
            const int paper = 255 - qAlpha(row[x]);
            const int r = qRed(row[x]) + paper, g = qGreen(row[x]) + paper, b = qBlue(row[x]) + paper;
            if (grey) check(p[0] == r && r == g && g == b);
            else check(p[0] == r && p[1] == g && p[2] == b);
        }
    }
}

// The job's PDF as the Linux back end writes it, kept in memory.
class SinkBackend : public PrintBackend {
public:
    int jobs = 0;
    bool printed = false;
    std::string pdf;
    std::vector<PrintPage> pages;

    std::vector<std::string> ListPrinterNames() override { return {"测试打印机-PDF"}; }
    bool PrintBitmaps(const std::string&, const std::vector<PrintPage>& sent, int32_t, bool,
                      const std::string&) override {
        ++jobs;
        pages = sent;
        if (sent.empty()) return false;
        std::ostringstream out, err;
        PdfSpool spool(QSizeF(kPageWidth, kPageHeight));
        // One thread: the fuzzer's memory limit then holds one decoded page.
        const bool whole = SpoolPages(spool, sent, kArea, out, err, 1);
        Pl_Buffer buffer("job");
        check(spool.write(buffer));
        std::unique_ptr<Buffer> bytes(buffer.getBuffer());
        pdf.assign(reinterpret_cast<const char*>(bytes->getBuffer()), bytes->getSize());
        check(whole == err.str().empty());
        printed = whole;
        return whole;
    }
};

void checkJob(const SinkBackend& backend) {
    check(!backend.pdf.empty());
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processMemoryFile("job", backend.pdf.data(), backend.pdf.size());
    check(pdf.getWarnings().empty());
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    // All of them, or those before the first that cannot be printed and a
    // blank one for it.
    if (backend.printed) check(pages.size() == backend.pages.size());
    else check(!pages.empty() && pages.size() <= backend.pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        const QPDFObjectHandle::Rectangle box = pages[i].getMediaBox().getArrayAsRectangle();
        check(box.llx == 0 && box.lly == 0 && box.urx == kPageWidth && box.ury == kPageHeight);
        const bool last = i + 1 == pages.size();
        if (last && !backend.printed) check(!pages[i].getObjectHandle().getKey("/Resources").hasKey("/XObject"));
        else checkImage(pages[i], backend.pages[i]);
    }
}

void writeSeed(const QString& dir, const QString& name, const QByteArray& message) {
    std::ofstream(QDir(dir).filePath(name).toStdString(), std::ios::binary)
        .write(message.constData(), std::streamsize(message.size()));
}

// Pages of a document in the service double, rendered small and encoded
// as the print dialog encodes them.
QList<PageMap> renderedPages(const QString& file, int first, int count, double dpi) {
    QPdfDocument document;
    document.load(QStringLiteral(FUZZ_DOCUMENT_DIR "/") + file);
    QList<PageMap> pages;
    for (int page = first; page < first + count && page < document.pageCount(); ++page) {
        const QSize size = pagePixelSize(document.pagePointSize(page), dpi);
        const std::optional<QByteArray> png = encodePagePng(document.render(page, size), 1);
        if (png) pages.append(PageMap{*png, size.width(), size.height(), {}});
    }
    return pages;
}

QByteArray printCall(QList<PageMap> pages, int copies, bool duplex, const QString& name) {
    return print_channel::encodePrintWithCopies({QStringLiteral("测试打印机-PDF"), copies, duplex, name}, pages);
}

void writeSeeds(const QString& dir) {
    writeSeed(dir, "print_one_page", printCall(renderedPages("语文练习.pdf", 0, 1, 24), 1, false, "语文练习.pdf"));
    writeSeed(dir, "print_two_pages", printCall(renderedPages("Unit 1 课件.pdf", 0, 2, 18), 3, true,
                                                QStringLiteral("Brellin资料 共2份")));
    writeSeed(dir, "print_landscape", printCall(renderedPages("landscape-a4.pdf", 0, 1, 18), 1, true, "landscape.pdf"));
    // Not what the client sends: a page in RGBA takes the decoded way.
    QImage rgba(40, 60, QImage::Format_ARGB32);
    rgba.fill(QColor(200, 30, 30, 128));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    rgba.save(&buffer, "PNG");
    writeSeed(dir, "print_decoded_way", printCall({PageMap{png, 40, 60, {}}}, 1, false, "rgba"));
    const EncodableBytes printers = standard_codec::encodeMethodCall({"getPrinters", {}});
    writeSeed(dir, "get_printers", QByteArray(reinterpret_cast<const char*>(printers.data()), qsizetype(printers.size())));
}

EncodableValue* valueAt(EncodableValue& map, const char* key) {
    auto* entries = std::get_if<EncodableMap>(&map);
    if (!entries) return nullptr;
    for (auto& [k, v] : *entries)
        if (k == EncodableValue(key)) return &v;
    return nullptr;
}

uint32_t bigEndian(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Every chunk that still has its length right gets its CRC right, so that
// a mutation reaches what lies behind the CRC check.
void putCrcsRight(EncodableBytes& png) {
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = bigEndian(&png[at]);
        if (length > png.size() - at - 12) break;
        const uint32_t crc = uint32_t(crc32(0, &png[at + 4], uInt(4 + length)));
        for (int i = 0; i < 4; ++i) png[at + 8 + length + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
        at += 12 + size_t(length);
    }
}

// The rows of the first IDAT chunk mutated and deflated again: filter
// bytes, row lengths and data past the last row are what the row check
// counts.
void mutateRows(EncodableBytes& png, size_t maxSize) {
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = bigEndian(&png[at]);
        if (length > png.size() - at - 12) return;
        if (std::memcmp(&png[at + 4], "IDAT", 4) != 0) {
            at += 12 + size_t(length);
            continue;
        }
        std::vector<uint8_t> rows(1 << 18);
        uLongf size = rows.size();
        if (uncompress(rows.data(), &size, &png[at + 8], length) != Z_OK) return;
        rows.resize(size + 64);
        rows.resize(LLVMFuzzerMutate(rows.data(), size, rows.size()));
        uLongf packed = compressBound(uLong(rows.size()));
        std::vector<uint8_t> data(packed);
        compress(data.data(), &packed, rows.data(), uLong(rows.size()));
        if (png.size() - length + packed > maxSize) return;
        png.erase(png.begin() + long(at + 8), png.begin() + long(at + 8 + length));
        png.insert(png.begin() + long(at + 8), data.begin(), data.begin() + long(packed));
        for (int i = 0; i < 4; ++i) png[at + size_t(i)] = uint8_t(packed >> (24 - 8 * i));
        return;
    }
}

}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    std::minstd_rand random(seed);
    auto call = standard_codec::decodeMethodCall(data, size);
    EncodableValue* bitmaps = call && random() % 4 ? valueAt(call->arguments, "bitmaps") : nullptr;
    auto* pages = bitmaps ? std::get_if<EncodableList>(bitmaps) : nullptr;
    EncodableValue* page = pages && !pages->empty() ? &(*pages)[random() % pages->size()] : nullptr;
    EncodableValue* bytes = page ? valueAt(*page, "data") : nullptr;
    auto* png = bytes ? std::get_if<EncodableBytes>(bytes) : nullptr;
    if (!png) return LLVMFuzzerMutate(data, size, maxSize);
    if (random() % 3 == 0) {
        mutateRows(*png, maxSize);
    } else {
        const size_t before = png->size();
        png->resize(before + 64);
        png->resize(LLVMFuzzerMutate(png->data(), before, png->size()));
    }
    if (random() % 8) putCrcsRight(*png);
    const EncodableBytes message = standard_codec::encodeMethodCall(*call);
    if (message.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, message.data(), message.size());
    return message.size();
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (const char* dir = std::getenv("FUZZ_SEED_OUT")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(*argc, *argv);
        writeSeeds(QString::fromLocal8Bit(dir));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto call = standard_codec::decodeMethodCall(data, size, standard_codec::ByteLists::Viewed);
    if (!call) return 0;
    SinkBackend backend;
    const MethodReply reply = HandlePrintChannelCall(*call, backend);
    if (call->method == kPrintWithCopies && reply.isSuccess()) {
        check(backend.jobs == 1);
        const bool* flag = reply.value.get<bool>();
        check(flag && *flag == backend.printed);
        if (!backend.pages.empty()) checkJob(backend);
    } else {
        // Refused: nothing reached the back end.
        check(backend.jobs == 0);
        if (call->method == kGetPrinters) check(reply.isSuccess());
        else check(reply.isError() == (call->method == kPrintWithCopies));
    }
    return 0;
}
