#include "cups_pdf.h"
#include "png_chunks.h"
#include "print/cups_job.h"
#include "print/cups_print_backend.h"
#include "refusing_proxy.h"
#include "support/decimal_comma_locale.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <thread>

namespace {

std::vector<uint8_t> png(int width, int height, QColor color = Qt::darkBlue) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// An 8-bit RGB page, as the client renders them: the kind whose rows go
// into the PDF as they are. A black square marks its top left corner.
std::vector<uint8_t> rgbPage(QColor color, int width = 210, int height = 297) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(color);
    for (int y = 0; y < height / 6; ++y)
        for (int x = 0; x < width / 4; ++x) image.setPixelColor(x, y, Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// A page that compresses to nothing less than its pixels.
std::vector<uint8_t> noisePage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < width * 3; ++x) row[x] = uchar(QRandomGenerator::global()->bounded(256));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The sheets of a printed PDF as pictures, in order.
QList<QImage> sheets(const QString& pdf) {
    QTemporaryDir dir;
    QProcess::execute(QStringLiteral("pdftoppm"), {"-r", "12", "-png", pdf, dir.filePath("sheet")});
    QList<QImage> images;
    for (const QString& name : QDir(dir.path()).entryList({"sheet*.png"}, QDir::Files, QDir::Name))
        images << QImage(dir.filePath(name));
    return images;
}

bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 60 && std::abs(a.green() - b.green()) < 60 && std::abs(a.blue() - b.blue()) < 60;
}

// A user's CUPS defaults saved in a home folder of the test's own; the
// user's real settings stay as they are. CUPS reads HOME once for each
// thread, so what sees them runs on a fresh thread.
class SavedDefaults {
public:
    explicit SavedDefaults(const QByteArray& line) {
        QDir(home.path()).mkpath(QStringLiteral(".cups"));
        QFile lpoptions(home.filePath(QStringLiteral(".cups/lpoptions")));
        if (lpoptions.open(QIODevice::WriteOnly)) lpoptions.write(line + "\n");
    }
    template <typename F> void run(F&& work) {
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        std::thread(std::forward<F>(work)).join();
        qputenv("HOME", oldHome);
    }

private:
    QTemporaryDir home;
};

class CupsPrintBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(cups_pdf::printerName()))
            << "no CUPS queue " << cups_pdf::printerName().toStdString() << ": run scripts/test.d/cups";
    }
    bool print(const std::vector<PrintPage>& pages, int copies, bool duplex, const QString& job) {
        return backend.PrintBitmaps(cups_pdf::printerName().toStdString(), pages, copies, duplex, job.toStdString());
    }
    std::ostringstream out, err;
    CupsPrintBackend backend{out, err};
};

TEST_F(CupsPrintBackendTest, ListsTheSystemQueuesWithTheirUtf8Names) {
    const auto names = backend.ListPrinterNames();
    EXPECT_NE(std::find(names.begin(), names.end(), cups_pdf::printerName().toStdString()), names.end());
}

TEST_F(CupsPrintBackendTest, TheQueueIsAskedForTheCopiesDuplexA4AndName) {
    struct Case {
        int copies;
        bool duplex;
        int askedCopies;
        const char* sides;
    };
    const auto page = png(100, 150);
    for (const Case c : {Case{3, true, 3, "two-sided-long-edge"}, Case{1, false, 1, "one-sided"}}) {
        const QString job = cups_pdf::uniqueJobName(QStringLiteral("settings"));
        ASSERT_TRUE(print({{page, 100, 150}}, c.copies, c.duplex, job));
        const cups_pdf::JobAttributes asked = cups_pdf::jobAttributes(job);
        ASSERT_TRUE(asked.found) << job.toStdString();
        EXPECT_EQ(asked.copies, c.askedCopies);
        EXPECT_EQ(asked.sides, c.sides);
        EXPECT_EQ(asked.media, "A4");
        EXPECT_FALSE(cups_pdf::waitForPdf(job).isEmpty());
    }
}

// A user's instance of the queue that prints two copies unless told
// otherwise: one copy asked for is one copy printed.
TEST_F(CupsPrintBackendTest, OneCopyIsOneCopyOnAnInstanceWhoseDefaultIsTwo) {
    SavedDefaults defaults("Dest " + cups_pdf::printerName().toUtf8() + "/two copies=2");
    const std::string queue = cups_pdf::printerName().toStdString();
    const QString job = cups_pdf::uniqueJobName(QStringLiteral("instance"));
    std::string instanceCopies;
    bool printed = false;
    defaults.run([&] {
        if (cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), "two")) {
            if (const char* value = cupsGetOption("copies", dest->num_options, dest->options)) instanceCopies = value;
            cupsFreeDests(1, dest);
        }
        printed = backend.PrintBitmaps(queue + "/two", {{png(100, 150), 100, 150}}, 1, false, job.toStdString());
    });
    ASSERT_EQ(instanceCopies, "2") << "the instance is not seen, so this proves nothing";
    ASSERT_TRUE(printed);
    EXPECT_EQ(cups_pdf::jobAttributes(job).copies, 1);
    const QString pdf = cups_pdf::waitForPdf(job);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(cups_pdf::pdfInfo(pdf).pages, 1);
}

TEST_F(CupsPrintBackendTest, PrintsEveryPageOnceForEachCopyOnA4) {
    const auto first = png(2480, 3508);
    const auto second = png(3508, 2480, Qt::red);
    const QString job = cups_pdf::uniqueJobName("copies");
    ASSERT_TRUE(print({{first, 2480, 3508}, {second, 3508, 2480}}, 3, true, job));
    EXPECT_EQ(out.str(), "Print job completed successfully\n");
    EXPECT_EQ(err.str(), "");
    const QString pdf = cups_pdf::waitForPdf(job);
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF for " << job.toStdString();
    const auto info = cups_pdf::pdfInfo(pdf);
    EXPECT_EQ(info.pages, 6);
    EXPECT_TRUE(info.isA4()) << info.pageSize.toStdString();
}

TEST_F(CupsPrintBackendTest, ADecodedSizeThatDiffersWinsAfterTheWarning) {
    const auto page = png(200, 300);
    const QString job = cups_pdf::uniqueJobName("mismatch");
    ASSERT_TRUE(print({{page, 201, 300}}, 1, false, job));
    EXPECT_EQ(out.str(), "Warning: Decoded dimensions (200x300) don't match provided dimensions (201x300)\n"
                         "Print job completed successfully\n");
    const QString pdf = cups_pdf::waitForPdf(job);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(cups_pdf::pdfInfo(pdf).pages, 1);
}

TEST_F(CupsPrintBackendTest, NoPagesStartNoJob) {
    const QString job = cups_pdf::uniqueJobName("empty");
    EXPECT_FALSE(print({}, 1, false, job));
    EXPECT_EQ(err.str(), "No bitmap data to print\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(cups_pdf::waitForPdf(job, 1500).isEmpty());
}

TEST_F(CupsPrintBackendTest, AnUnknownPrinterIsNamedInTheFailure) {
    const auto page = png(10, 10);
    EXPECT_FALSE(backend.PrintBitmaps("没有这台打印机", {{page, 10, 10}}, 1, false, "x"));
    EXPECT_EQ(err.str(), "Failed to open printer没有这台打印机\n");
}

TEST_F(CupsPrintBackendTest, AnUndecodablePageEndsTheJobButKeepsTheEarlierPages) {
    const auto good = png(100, 150);
    const std::vector<uint8_t> broken = {0x89, 'P', 'N', 'G', 1, 2, 3};
    const QString job = cups_pdf::uniqueJobName("broken");
    EXPECT_FALSE(print({{good, 100, 150}, {broken, 100, 150}, {good, 100, 150}}, 1, false, job));
    EXPECT_EQ(err.str(), "Failed to decode PNG data\n");
    const QString pdf = cups_pdf::waitForPdf(job);
    ASSERT_FALSE(pdf.isEmpty());
    // The first page, and the page that was started for the broken one.
    EXPECT_EQ(cups_pdf::pdfInfo(pdf).pages, 2);
}

// The pages go into the queue as they are looked at: a page found broken
// only once its rows are inflated, after the job was created and the pages
// before it sent, still ends the job with those pages and a blank one, and
// the job leaves the queue once printed: nothing of it waits there.
TEST_F(CupsPrintBackendTest, APageBrokenMidStreamEndsTheJobWithTheEarlierPagesAndLeavesNothingQueued) {
    const std::vector<uint8_t> good = rgbPage(QColor(30, 170, 30));
    const std::vector<uint8_t> cut = png_chunks::withRowsCut(rgbPage(QColor(220, 30, 30), 800, 1100));
    ASSERT_TRUE(QImage::fromData(cut.data(), int(cut.size())).isNull());
    std::vector<PrintPage> pages;
    for (const auto* png : {&good, &good, &cut, &good, &good}) pages.push_back({*png, 210, 297});
    pages[2] = {cut, 800, 1100};
    const QString job = cups_pdf::uniqueJobName(QStringLiteral("cut"));
    EXPECT_FALSE(print(pages, 1, false, job));
    EXPECT_EQ(err.str(), "Failed to decode PNG data\n");
    EXPECT_EQ(out.str(), "");
    const QString pdf = cups_pdf::waitForPdf(job);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(cups_pdf::pdfInfo(pdf).pages, 3);
    EXPECT_TRUE(cups_pdf::jobsNamed(job, "not-completed").isEmpty());
}

// Saved defaults that would cut the job to its first page, put two pages
// on a sheet, turn them, reverse their order, print every other one, frame
// them or fold them into a booklet: the job asks for every page, one
// upright page a sheet, in order, as it was laid out.
TEST_F(CupsPrintBackendTest, EveryPageComesOutUprightOneASheetWhateverTheUsersDefaults) {
    SavedDefaults defaults("Dest " + cups_pdf::printerName().toUtf8() +
                           " page-ranges=1 number-up=2 orientation-requested=4 landscape outputorder=reverse"
                           " page-set=odd page-border=double booklet=on mirror print-scaling=fit");
    const std::string queue = cups_pdf::printerName().toStdString();
    const QList<QColor> colors = {QColor(220, 30, 30), QColor(30, 170, 30), QColor(30, 30, 220)};
    std::vector<std::vector<uint8_t>> data;
    for (const QColor& c : colors) data.push_back(rgbPage(c));
    std::vector<PrintPage> pages;
    for (const auto& d : data) pages.push_back({d, 210, 297});
    const QString job = cups_pdf::uniqueJobName(QStringLiteral("defaults"));
    std::string seen;
    bool printed = false;
    defaults.run([&] {
        if (cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr)) {
            if (const char* value = cupsGetOption("number-up", dest->num_options, dest->options)) seen = value;
            cupsFreeDests(1, dest);
        }
        printed = backend.PrintBitmaps(queue, pages, 1, false, job.toStdString());
    });
    ASSERT_EQ(seen, "2") << "the saved defaults are not seen, so this proves nothing";
    ASSERT_TRUE(printed);
    const QString pdf = cups_pdf::waitForPdf(job);
    ASSERT_FALSE(pdf.isEmpty());
    const auto info = cups_pdf::pdfInfo(pdf);
    EXPECT_EQ(info.pages, 3);
    EXPECT_TRUE(info.isA4()) << info.pageSize.toStdString();
    EXPECT_EQ(info.rotation, 0);
    const QList<QImage> printedSheets = sheets(pdf);
    ASSERT_EQ(printedSheets.size(), colors.size());
    for (qsizetype i = 0; i < colors.size(); ++i) {
        const QImage& sheet = printedSheets[i];
        const int w = sheet.width(), h = sheet.height();
        EXPECT_LT(w, h) << "sheet " << i;
        EXPECT_TRUE(near(sheet.pixelColor(w / 2, h / 2), colors[i])) << "sheet " << i << " is not page " << i;
        EXPECT_TRUE(near(sheet.pixelColor(w * 12 / 100, h * 9 / 100), Qt::black)) << "sheet " << i << " is turned";
        EXPECT_TRUE(near(sheet.pixelColor(w * 88 / 100, h * 9 / 100), colors[i])) << "sheet " << i << " is mirrored";
        EXPECT_TRUE(near(sheet.pixelColor(w * 88 / 100, h * 91 / 100), colors[i])) << "sheet " << i << " is turned";
    }
}

// What lies beneath the job and would change what comes out: a desktop
// whose numbers take a decimal comma (the PDF's sizes and places read as
// other numbers: blank pages), and defaults the user saved under the
// driver's own names (PageSize, PageRegion, Duplex), which the driver reads
// beside the job's media and sides and would take over them (A4 pages
// cropped onto A5, or on Letter; one side printed as two). Each job comes
// out as its pages on A4, one side, each page showing its picture, and
// none of the saved driver options rides along with it.
TEST_F(CupsPrintBackendTest, AJobComesOutAsAskedWhateverLiesBeneathIt) {
    struct Case {
        const char* name;
        QByteArray saved;  // the user's lpoptions for the queue
        bool decimalComma;
    };
    const QByteArray dest = "Dest " + cups_pdf::printerName().toUtf8();
    const Case cases[] = {
        {"a decimal-comma desktop", {}, true},
        {"PageSize=A5 and Duplex=DuplexTumble saved", dest + " PageSize=A5 Duplex=DuplexTumble", false},
        {"PageSize=Letter saved", dest + " PageSize=Letter", false},
        {"PageRegion=A5 saved", dest + " PageRegion=A5", false},
        {"another driver's name of duplex saved", dest + " EFDuplex=DuplexTumble", false},
    };
    const std::string queue = cups_pdf::printerName().toStdString();
    // A page that passes through and one that is decoded.
    const std::vector<uint8_t> first = rgbPage(QColor(30, 170, 30));
    QImage alpha(210, 297, QImage::Format_ARGB32);
    alpha.fill(QColor(220, 30, 30));
    for (int y = 0; y < 297 / 6; ++y)
        for (int x = 0; x < 210 / 4; ++x) alpha.setPixelColor(x, y, Qt::black);
    QByteArray alphaPng;
    QBuffer buffer(&alphaPng);
    buffer.open(QIODevice::WriteOnly);
    alpha.save(&buffer, "PNG");
    const std::vector<uint8_t> second(alphaPng.begin(), alphaPng.end());
    const std::vector<PrintPage> pages = {{first, 210, 297}, {second, 210, 297}};
    const QList<QColor> colours = {QColor(30, 170, 30), QColor(220, 30, 30)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        out.str({});
        err.str({});
        SavedDefaults defaults(c.saved);
        std::optional<DecimalCommaLocale> comma;
        if (c.decimalComma) {
            comma.emplace();
            ASSERT_TRUE(comma->ok()) << comma->why();
        }
        const QString job = cups_pdf::uniqueJobName(QStringLiteral("beneath"));
        int savedSeen = 0;
        bool printed = false;
        defaults.run([&] {
            if (cups_dest_t* d = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr)) {
                for (const char* name : {"PageSize", "PageRegion", "Duplex", "EFDuplex"}) savedSeen += cupsGetOption(name, d->num_options, d->options) != nullptr;
                cupsFreeDests(1, d);
            }
            printed = backend.PrintBitmaps(queue, pages, 1, false, job.toStdString());
        });
        comma.reset();
        ASSERT_EQ(savedSeen, c.saved.count('=')) << "the saved defaults are not seen, so this proves nothing";
        EXPECT_TRUE(printed);
        EXPECT_EQ(err.str(), "");
        const cups_pdf::JobAttributes asked = cups_pdf::jobAttributes(job);
        ASSERT_TRUE(asked.found);
        EXPECT_EQ(asked.media, "A4");
        EXPECT_EQ(asked.sides, "one-sided");
        EXPECT_TRUE(asked.driverOptions.isEmpty()) << asked.driverOptions.join(' ').toStdString();
        const QString pdf = cups_pdf::waitForPdf(job);
        ASSERT_FALSE(pdf.isEmpty());
        const auto info = cups_pdf::pdfInfo(pdf);
        EXPECT_EQ(info.pages, 2);
        EXPECT_TRUE(info.isA4()) << info.pageSize.toStdString();
        const QList<QImage> printedSheets = sheets(pdf);
        ASSERT_EQ(printedSheets.size(), colours.size());
        for (qsizetype i = 0; i < colours.size(); ++i) {
            const QImage& sheet = printedSheets[i];
            const int w = sheet.width(), h = sheet.height();
            EXPECT_TRUE(near(sheet.pixelColor(w / 2, h / 2), colours[i])) << "sheet " << i << " does not show page " << i;
            EXPECT_TRUE(near(sheet.pixelColor(w * 12 / 100, h * 9 / 100), Qt::black)) << "sheet " << i << " is cropped";
            EXPECT_TRUE(near(sheet.pixelColor(w * 88 / 100, h * 91 / 100), colours[i])) << "sheet " << i << " is cropped";
        }
    }
}

// CUPS refuses the job, or its document part of the way in: the error
// stream says why in CUPS's words, beside what the user sees (打印失败).
TEST_F(CupsPrintBackendTest, ARefusedJobLogsTheQueuesReason) {
    struct Case {
        const char* name;
        int copies;
        size_t refuseAfter;  // bytes through the proxy; 0: no proxy
        const char* reason;
    };
    const Case cases[] = {
        {"the job", 100000, 0, "Bad copies value 100000."},
        {"its document", 1, 200 * 1024, "Request Entity Too Large"},
    };
    const auto big = noisePage(600, 600);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        err.str({});
        std::optional<RefusingProxy> proxy;
        if (c.refuseAfter) proxy.emplace(c.refuseAfter);
        const QString job = cups_pdf::uniqueJobName(QStringLiteral("refusal"));
        bool printed = true;
        std::thread([&] {
            if (proxy) cupsSetServer(proxy->server().c_str());
            printed = print({{big, 600, 600}, {big, 600, 600}}, c.copies, false, job);
        }).join();
        EXPECT_FALSE(printed);
        EXPECT_EQ(err.str(), std::string(print_log::kQueueRefused) + c.reason + "\n");
    }
}

// The queue stops taking the document part of the way in, as a scheduler
// with a size limit does: the job is cancelled, nothing of it waits in the
// queue or prints, and the reply says so.
TEST_F(CupsPrintBackendTest, ADocumentTheQueueRefusesMidStreamLeavesNoJob) {
    RefusingProxy proxy(200 * 1024);
    const auto big = noisePage(600, 600);  // about 1 MB, incompressible
    const QString job = cups_pdf::uniqueJobName(QStringLiteral("refused"));
    bool printed = true;
    std::thread([&] {
        cupsSetServer(proxy.server().c_str());
        printed = print({{big, 600, 600}, {big, 600, 600}}, 1, false, job);
    }).join();
    EXPECT_FALSE(printed);
    ASSERT_EQ(proxy.refusals(), 1) << "the document was not refused, so this proves nothing";
    EXPECT_EQ(out.str().find("Print job completed successfully"), std::string::npos);
    EXPECT_TRUE(cups_pdf::jobsNamed(job, "not-completed").isEmpty());
    const auto all = cups_pdf::jobsNamed(job, "all");
    ASSERT_EQ(all.size(), 1) << "the job was never made";
    EXPECT_EQ(all[0].state, IPP_JSTATE_CANCELED);
    EXPECT_TRUE(cups_pdf::waitForPdf(job, 3000).isEmpty());
}

// A writer that stops half-way through the document: the job it leaves is
// cancelled, not printed from what arrived.
TEST_F(CupsPrintBackendTest, AJobLeftHalfWrittenIsCancelled) {
    const QString job = cups_pdf::uniqueJobName(QStringLiteral("half"));
    const std::string half = "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n2 0 obj\n<< /Type /Pages";
    {
        CupsJob writing;
        ASSERT_TRUE(writing.Start(cups_pdf::printerName().toStdString(), job.toStdString(), 1, 1, false));
        writing.write(reinterpret_cast<const unsigned char*>(half.data()), half.size());
        ASSERT_EQ(cups_pdf::jobsNamed(job, "not-completed").size(), 1);
    }
    EXPECT_TRUE(cups_pdf::jobsNamed(job, "not-completed").isEmpty());
    const auto all = cups_pdf::jobsNamed(job, "all");
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].state, IPP_JSTATE_CANCELED);
    EXPECT_TRUE(cups_pdf::waitForPdf(job, 3000).isEmpty());
}

// IPP names hold at most 255 bytes: a longer job name reaches the queue cut
// there, before the first character that would not fit whole.
TEST(CupsJobNameTest, IsCutAt255BytesOnACharacterBoundary) {
    const QString chinese = QString(100, QChar(0x6D4B));  // 测, three bytes
    struct Case {
        QString name;
        QString expected;
    };
    const Case cases[] = {
        {QString(255, 'a'), QString(255, 'a')},
        {QString(300, 'a'), QString(255, 'a')},
        {chinese, chinese.left(85)},                              // 255 bytes
        {"a" + chinese, "a" + chinese.left(84)},                  // 253: the 85th would end at 256
        {"ab" + chinese, "ab" + chinese.left(84)},                // 254
        {QString(253, 'a') + "é" + "b", QString(253, 'a') + "é"}, // a two-byte character ending at 255
        {QString(252, 'a') + QString::fromUcs4(U"😀"), QString(252, 'a')},  // four bytes, ending at 256
        {QString::fromUtf8("打印"), QString::fromUtf8("打印")},
    };
    for (const Case& c : cases) {
        const std::string cut = CupsJob::JobName(c.name.toStdString());
        EXPECT_EQ(cut, c.expected.toStdString());
        EXPECT_LE(cut.size(), 255u);
    }
}

TEST_F(CupsPrintBackendTest, ALongJobNameReachesTheQueueCutOnACharacterBoundary) {
    const auto page = png(100, 150);
    for (const QString& tail : {QString(300, 'x'), QString(100, QChar(0x6253))}) {  // 打
        const QString job = cups_pdf::uniqueJobName(QStringLiteral("long-")) + tail;
        // The longest start of it, in whole characters, within 255 bytes.
        QString expected;
        for (const QChar c : job)
            if ((expected + c).toUtf8().size() <= 255) expected += c;
            else break;
        ASSERT_TRUE(print({{page, 100, 150}}, 1, false, job));
        EXPECT_EQ(cups_pdf::jobsNamed(expected, "all").size(), 1) << "no job named " << expected.toStdString();
        EXPECT_TRUE(cups_pdf::jobAttributes(expected).found) << "no document named " << expected.toStdString();
    }
}

}
