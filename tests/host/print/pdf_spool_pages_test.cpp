#include "png_chunks.h"
#include "print/pdf_spool_pages.h"
#include "support/decimal_comma_locale.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <gtest/gtest.h>
#include <qpdf/Pipeline.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace {

using namespace png_chunks;

// The printable area of A4 at 72 dpi: a device pixel is a point.
const PrintableArea kArea{QRect(0, 0, 595, 842), 1.0};

struct Job {
    bool whole = false;
    std::string out, err;
    std::string pdf;
};

Job spool(const std::vector<std::vector<uint8_t>>& pngs) {
    std::vector<PrintPage> pages;
    for (const auto& png : pngs) {
        const QImage image = QImage::fromData(png.data(), int(png.size()));
        pages.push_back({png, image.width(), image.height()});
    }
    PdfSpool spool(QSizeF(595, 842));
    std::ostringstream out, err;
    Job job;
    job.whole = SpoolPages(spool, pages, kArea, out, err);
    Pl_Buffer buffer("pdf");
    EXPECT_TRUE(spool.write(buffer));
    std::unique_ptr<Buffer> bytes(buffer.getBuffer());
    job.pdf.assign(reinterpret_cast<const char*>(bytes->getBuffer()), bytes->getSize());
    job.out = out.str();
    job.err = err.str();
    return job;
}

// A page's image as a PDF reader decodes it (its filter and predictor
// applied), and its data as it lies in the file. Null for a blank page.
struct PageImage {
    QImage pixels;  // Grayscale8 or RGB888
    std::string raw;
};

std::vector<std::optional<PageImage>> imagesOf(const std::string& file) {
    QPDF pdf;
    pdf.processMemoryFile("job", file.data(), file.size());
    std::vector<std::optional<PageImage>> images;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        QPDFObjectHandle xobjects = page.getObjectHandle().getKey("/Resources").getKey("/XObject");
        if (!xobjects.isDictionary()) {
            images.emplace_back();
            continue;
        }
        QPDFObjectHandle image = xobjects.getKey("/Im0");
        QPDFObjectHandle dict = image.getDict();
        const int width = int(dict.getKey("/Width").getIntValue());
        const int height = int(dict.getKey("/Height").getIntValue());
        const bool grey = dict.getKey("/ColorSpace").getName() == "/DeviceGray";
        const int channels = grey ? 1 : 3;
        const std::shared_ptr<Buffer> data = image.getStreamData(qpdf_dl_generalized);
        QImage pixels(width, height, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        EXPECT_EQ(data->getSize(), size_t(width) * height * channels);
        if (data->getSize() == size_t(width) * height * channels)
            for (int y = 0; y < height; ++y)
                std::memcpy(pixels.scanLine(y), data->getBuffer() + size_t(y) * width * channels, size_t(width) * channels);
        const std::shared_ptr<Buffer> raw = image.getRawStreamData();
        images.push_back(PageImage{pixels, std::string(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize())});
    }
    return images;
}

// What `png` shows on white paper.
QImage onPaper(const std::vector<uint8_t>& png) {
    QImage image = QImage::fromData(png.data(), int(png.size()));
    QImage paper(image.size(), QImage::Format_RGB888);
    paper.fill(Qt::white);
    QPainter(&paper).drawImage(0, 0, image);
    return paper;
}

// The number of pixels of the page's image that differ from `expected` by
// more than `tolerance` on a channel (one for what was laid on white: the
// rounding of a blend is the blender's own).
int differing(const QImage& page, const QImage& expected, int tolerance = 0) {
    if (page.size() != expected.size()) return -1;
    const QImage a = page.convertToFormat(QImage::Format_RGB888), b = expected.convertToFormat(QImage::Format_RGB888);
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            count += std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                     std::abs(qBlue(p) - qBlue(q)) > tolerance;
        }
    return count;
}

std::string idatOf(const std::vector<uint8_t>& png) {
    std::string data;
    for (const Chunk& c : split(png))
        if (c.type == "IDAT") data.append(c.data.begin(), c.data.end());
    return data;
}

// The pages the client sends: 8-bit grey and RGB, odd sizes so that a wrong
// row length shows. Their own compressed rows go into the PDF, and a reader
// applying the image's decode parameters gets back every pixel.
TEST(PdfSpoolPages, TheClientsGreyAndRgbPagesCarryTheirOwnDataAndEveryPixel) {
    struct Case {
        const char* name;
        QImage image;
        bool grey;
    };
    const std::vector<Case> cases = {
        {"grey", pattern(123, 77, Qt::black, QColor(128, 128, 128)), true},
        {"RGB", pattern(123, 77, Qt::red, QColor(20, 90, 250)), false},
        {"RGB, one pixel across", pattern(1, 40, Qt::red, Qt::green), false},
        {"grey, one row", pattern(300, 1, Qt::black, Qt::black), true},
    };
    std::vector<std::vector<uint8_t>> pngs;
    for (const Case& c : cases) {
        pngs.push_back(clientPng(c.image));
        const CheckedPage checked = CheckPage(pngs.back());
        ASSERT_TRUE(checked.passThrough) << c.name;
        EXPECT_EQ(checked.passThrough->channels, c.grey ? 1 : 3) << c.name;
    }
    const Job job = spool(pngs);
    EXPECT_TRUE(job.whole);
    EXPECT_EQ(job.err, "");
    const auto images = imagesOf(job.pdf);
    ASSERT_EQ(images.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_TRUE(images[i]);
        EXPECT_EQ(images[i]->pixels.format(), cases[i].grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        EXPECT_EQ(images[i]->raw, idatOf(pngs[i]));
        EXPECT_EQ(differing(images[i]->pixels, cases[i].image), 0);
    }
}

// Valid PNGs that are not quite what the client writes: decoded once and
// printed as a decoder shows them, transparent pixels as paper.
TEST(PdfSpoolPages, PagesThatDoNotPassThroughArePrintedDecodedOnWhite) {
    const QColor key(230, 20, 20);
    const QImage rgbImage = pattern(64, 48, key, QColor(20, 90, 250));
    const std::vector<uint8_t> rgb = clientPng(rgbImage);
    const std::vector<uint8_t> grey = clientPng(pattern(64, 48, Qt::black, QColor(100, 100, 100)));

    std::vector<Chunk> keyedRgb = split(rgb);
    keyedRgb.insert(keyedRgb.begin() + 1, {"tRNS", {0, uint8_t(key.red()), 0, uint8_t(key.green()), 0, uint8_t(key.blue())}});
    std::vector<Chunk> keyedGrey = split(grey);
    keyedGrey.insert(keyedGrey.begin() + 1, {"tRNS", {0, 0}});  // black
    QImage halfClear(64, 48, QImage::Format_ARGB32);
    halfClear.fill(QColor(0, 0, 255, 128));
    QByteArray rgba;
    QBuffer buffer(&rgba);
    buffer.open(QIODevice::WriteOnly);
    halfClear.save(&buffer, "PNG");

    struct Case {
        const char* name;
        std::vector<uint8_t> png;
        QPoint keyed;  // a pixel of the key colour, which prints as paper
    };
    const std::vector<Case> cases = {
        {"an empty IDAT chunk", withEmptyIdat(rgb), {-1, -1}},
        {"data after the last row", withTrailingData(rgb, 500), {-1, -1}},
        {"an RGB colour key", join(keyedRgb), {1, 6}},
        {"a grey colour key", join(keyedGrey), {1, 6}},
        {"RGBA, half transparent", std::vector<uint8_t>(rgba.begin(), rgba.end()), {-1, -1}},
    };
    std::vector<std::vector<uint8_t>> pngs;
    for (const Case& c : cases) {
        ASSERT_FALSE(QImage::fromData(c.png.data(), int(c.png.size())).isNull()) << c.name << " does not decode";
        const CheckedPage checked = CheckPage(c.png);
        EXPECT_FALSE(checked.passThrough) << c.name;
        EXPECT_TRUE(checked.decoded) << c.name;
        pngs.push_back(c.png);
    }
    const Job job = spool(pngs);
    EXPECT_TRUE(job.whole);
    EXPECT_EQ(job.err, "");
    const auto images = imagesOf(job.pdf);
    ASSERT_EQ(images.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_TRUE(images[i]);
        EXPECT_EQ(differing(images[i]->pixels, onPaper(cases[i].png), 1), 0);
        if (cases[i].keyed.x() >= 0) {
            EXPECT_EQ(QColor(images[i]->pixels.pixel(cases[i].keyed)), QColor(Qt::white));
            // Elsewhere the page is as drawn.
            EXPECT_NE(QColor(images[i]->pixels.pixel(4, 1)), QColor(Qt::white));
        }
    }
    // Half of a blue over white.
    const QColor half = images[4]->pixels.pixel(10, 10);
    EXPECT_NEAR(half.red(), 127, 1);
    EXPECT_NEAR(half.green(), 127, 1);
    EXPECT_EQ(half.blue(), 255);
}

TEST(PdfSpoolPages, APageBeyondTheLimitEndsTheJobLikeOneThatDoesNotDecode) {
    const std::vector<uint8_t> good = clientPng(pattern(20, 30, Qt::red, Qt::blue));
    const std::vector<uint8_t> huge =
        join({{"IHDR", header(7016, 4962, 0)}, {"IDAT", {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}}, {"IEND", {}}});
    const Job job = spool({good, huge, good});
    EXPECT_FALSE(job.whole);
    EXPECT_EQ(job.err, "Failed to decode PNG data\n");
    const auto images = imagesOf(job.pdf);
    // The page before it, and a blank one where it was started.
    ASSERT_EQ(images.size(), 2u);
    EXPECT_TRUE(images[0]);
    EXPECT_FALSE(images[1]);
}

// Many pages over every core give each page its own result, in order.
TEST(PdfSpoolPages, PagesCheckedOnAllCoresKeepTheirOrder) {
    std::vector<PrintPage> pages;
    std::vector<std::vector<uint8_t>> pngs;
    for (int i = 0; i < 40; ++i) {
        QImage image = pattern(10 + i, 20, i % 2 ? Qt::red : Qt::black, Qt::gray);
        if (i % 5 == 0) image = image.convertToFormat(QImage::Format_ARGB32);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (i % 5 == 0) image.save(&buffer, "PNG");
        pngs.push_back(i % 5 == 0 ? std::vector<uint8_t>(bytes.begin(), bytes.end()) : clientPng(image));
    }
    for (const auto& png : pngs) pages.push_back({png, 0, 0});
    const std::vector<CheckedPage> checked = CheckPages(pages);
    ASSERT_EQ(checked.size(), pages.size());
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(checked[size_t(i)].size(), QSize(10 + i, 20)) << i;
        EXPECT_EQ(bool(checked[size_t(i)].passThrough), i % 5 != 0) << i;
    }
}

// What a spool sends, as it arrives.
class Received : public Pipeline {
public:
    Received() : Pipeline("received", nullptr) {}
    void write(unsigned char const* data, size_t length) override { bytes.append(reinterpret_cast<const char*>(data), length); }
    void finish() override { finished = true; }
    std::string bytes;
    bool finished = false;
};

// A page that takes the decoded way and some time: noise with alpha.
std::vector<uint8_t> slowPage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) row[x] = qRgba((x * 37 + y * 11) & 255, (x ^ y) & 255, (x * y) & 255, 200);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The spool streams: each page is in the pipeline once it is added, before
// the file ends, and the file is the one a spool writes at the end.
TEST(PdfSpoolPages, ASpoolSendsEachPageAsItIsAddedAndTheFileIsTheSame) {
    const std::vector<std::vector<uint8_t>> pngs = {clientPng(pattern(64, 90, Qt::red, Qt::blue)),
                                                    clientPng(pattern(50, 30, Qt::black, Qt::gray)),
                                                    slowPage(40, 60)};
    std::vector<PrintPage> pages;
    for (const auto& png : pngs) pages.push_back({png, 0, 0});
    const Job kept = spool(pngs);

    Received received;
    PdfSpool streamed(QSizeF(595, 842), received);
    const CheckedPage first = CheckPage(pngs[0]);
    ASSERT_TRUE(first.passThrough);
    streamed.addPage(*first.passThrough, QRectF(0, 0, 64, 90));
    // The page's own data is with the pipeline already.
    EXPECT_NE(received.bytes.find(idatOf(pngs[0])), std::string::npos);
    EXPECT_FALSE(received.finished);

    Received whole;
    PdfSpool again(QSizeF(595, 842), whole);
    std::ostringstream out, err;
    EXPECT_TRUE(SpoolPages(again, pages, kArea, out, err));
    EXPECT_FALSE(whole.finished);
    ASSERT_TRUE(again.finish());
    EXPECT_TRUE(whole.finished);
    EXPECT_EQ(whole.bytes, kept.pdf);

    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processMemoryFile("streamed", whole.bytes.data(), whole.bytes.size());
    EXPECT_EQ(QPDFPageDocumentHelper(pdf).getAllPages().size(), 3u);
    EXPECT_TRUE(pdf.getWarnings().empty()) << pdf.getWarnings().front().what();
}

// The first page takes far longer to look at than the others, which are
// ready first: the file still has every page where it was sent.
TEST(PdfSpoolPages, PagesReadyOutOfOrderAreSpooledInOrder) {
    std::vector<std::vector<uint8_t>> pngs = {slowPage(1400, 1800)};
    for (int i = 1; i < 9; ++i) pngs.push_back(clientPng(pattern(20 + i, 30, Qt::red, Qt::blue)));
    std::vector<PrintPage> pages;
    for (const auto& png : pngs) pages.push_back({png, 0, 0});
    PdfSpool spool(QSizeF(595, 842));
    std::ostringstream out, err;
    ASSERT_TRUE(SpoolPages(spool, pages, kArea, out, err, 4));
    Pl_Buffer buffer("pdf");
    ASSERT_TRUE(spool.write(buffer));
    std::unique_ptr<Buffer> bytes(buffer.getBuffer());
    const auto images = imagesOf(std::string(reinterpret_cast<const char*>(bytes->getBuffer()), bytes->getSize()));
    ASSERT_EQ(images.size(), pngs.size());
    ASSERT_TRUE(images[0]);
    EXPECT_EQ(images[0]->pixels.size(), QSize(1400, 1800));
    for (size_t i = 1; i < images.size(); ++i) {
        ASSERT_TRUE(images[i]) << i;
        EXPECT_EQ(images[i]->raw, idatOf(pngs[i])) << i;
    }
}

// A page that reads as the client's kind until its rows are inflated, and
// then does not decode: the job ends there, the pages before it and a blank
// one in the file, and the file is whole.
TEST(PdfSpoolPages, APageFoundBrokenOnlyOnceItsRowsAreInflatedEndsTheJobThere) {
    const std::vector<uint8_t> good = clientPng(pattern(60, 80, Qt::red, Qt::blue));
    const std::vector<uint8_t> cut = withRowsCut(clientPng(pattern(300, 400, Qt::black, Qt::green)));
    ASSERT_TRUE(ReadPassThroughPng(cut)) << "the page is refused before its rows, so this proves nothing";
    ASSERT_TRUE(QImage::fromData(cut.data(), int(cut.size())).isNull());
    std::vector<PrintPage> pages;
    for (const auto* png : {&good, &good, &cut, &good, &good}) pages.push_back({*png, 0, 0});
    Received received;
    PdfSpool spool(QSizeF(595, 842), received);
    std::ostringstream out, err;
    EXPECT_FALSE(SpoolPages(spool, pages, kArea, out, err, 4));
    EXPECT_EQ(err.str(), "Failed to decode PNG data\n");
    ASSERT_TRUE(spool.finish());
    const auto images = imagesOf(received.bytes);
    ASSERT_EQ(images.size(), 3u);
    EXPECT_TRUE(images[0]);
    EXPECT_TRUE(images[1]);
    EXPECT_FALSE(images[2]);
}

// A pipeline that stops taking the file (a queue that refused it) stops the
// spool: nothing more is sent, and the file cannot be finished.
TEST(PdfSpoolPages, APipelineThatRefusesStopsTheSpool) {
    class Refusing : public Pipeline {
    public:
        Refusing() : Pipeline("refusing", nullptr) {}
        void write(unsigned char const*, size_t length) override {
            taken += length;
            if (taken > 2000) throw std::runtime_error("refused");
        }
        void finish() override {}
        size_t taken = 0;
    } refusing;
    std::vector<std::vector<uint8_t>> pngs;
    for (int i = 0; i < 20; ++i) pngs.push_back(slowPage(60, 60));
    std::vector<PrintPage> pages;
    for (const auto& png : pngs) pages.push_back({png, 0, 0});
    PdfSpool spool(QSizeF(595, 842), refusing);
    std::ostringstream out, err;
    EXPECT_FALSE(SpoolPages(spool, pages, kArea, out, err, 4));
    EXPECT_TRUE(spool.failed());
    const size_t taken = refusing.taken;
    EXPECT_LT(spool.pageCount(), 20);
    EXPECT_FALSE(spool.finish());
    EXPECT_EQ(refusing.taken, taken);
}

std::vector<uint8_t> saved(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 90);  // fast
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// A German, French or Russian desktop: the C library writes "595,28"
// there, which PDF reads as two numbers, so that the page has no size and
// its picture no place. Every number of the file is the same under any
// locale: the file is byte for byte the one written under C, and its pages
// are A4 showing their pictures. Both kinds of page are in it, at a size
// that does not fit A4 in whole points.
TEST(PdfSpoolPages, TheFileIsTheSameUnderADecimalCommaLocale) {
    const QSizeF a4(595.2756, 841.8898);
    const PrintableArea area{QRect(0, 0, 4958, 7016), 72.0 / 600};
    QImage solid(210, 297, QImage::Format_RGB32);
    solid.fill(Qt::darkGreen);
    const std::vector<uint8_t> passing = clientPng(solid);
    QImage alpha(210, 297, QImage::Format_ARGB32);
    alpha.fill(QColor(200, 20, 20));
    const std::vector<uint8_t> decoded = saved(alpha);
    ASSERT_TRUE(CheckPage(passing).passThrough);
    ASSERT_TRUE(CheckPage(decoded).decoded);
    const std::vector<PrintPage> pages = {{passing, 210, 297}, {decoded, 210, 297}};
    auto write = [&] {
        PdfSpool spool(a4);
        std::ostringstream out, err;
        EXPECT_TRUE(SpoolPages(spool, pages, area, out, err, 2));
        Pl_Buffer buffer("pdf");
        EXPECT_TRUE(spool.write(buffer));
        std::unique_ptr<Buffer> bytes(buffer.getBuffer());
        return std::string(reinterpret_cast<const char*>(bytes->getBuffer()), bytes->getSize());
    };
    const std::string underC = write();
    std::string underComma;
    {
        const DecimalCommaLocale comma;
        ASSERT_TRUE(comma.ok()) << comma.why();
        underComma = write();
    }
    // Compared whole, shown by its page objects only.
    EXPECT_TRUE(underComma == underC) << underComma.substr(underComma.find("/MediaBox"), 60);

    QPDF pdf;
    pdf.processMemoryFile("job", underComma.data(), underComma.size());
    EXPECT_TRUE(pdf.getWarnings().empty());
    QByteArray bytes = QByteArray::fromStdString(underComma);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    ASSERT_EQ(document.pageCount(), 2);
    const QColor colours[] = {Qt::darkGreen, QColor(200, 20, 20)};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QSizeF size = document.pagePointSize(i);
        EXPECT_NEAR(size.width(), a4.width(), 0.01);
        EXPECT_NEAR(size.height(), a4.height(), 0.01);
        const QImage sheet = document.render(i, QSize(119, 168));
        for (const QPoint at : {QPoint(59, 84), QPoint(6, 8), QPoint(112, 160)}) {
            const QColor seen = sheet.pixelColor(at);
            EXPECT_LT(std::abs(seen.red() - colours[i].red()) + std::abs(seen.green() - colours[i].green()) +
                          std::abs(seen.blue() - colours[i].blue()),
                      40)
                << "at " << at.x() << "," << at.y() << ": " << seen.name().toStdString();
        }
    }
}

}
