#include "cups_pdf.h"
#include "print/cups_print_backend.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <cups/cups.h>
#include <gtest/gtest.h>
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
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral(".cups")));
    QFile lpoptions(home.filePath(QStringLiteral(".cups/lpoptions")));
    ASSERT_TRUE(lpoptions.open(QIODevice::WriteOnly));
    lpoptions.write("Dest " + cups_pdf::printerName().toUtf8() + "/two copies=2\n");
    lpoptions.close();
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const std::string queue = cups_pdf::printerName().toStdString();
    const QString job = cups_pdf::uniqueJobName(QStringLiteral("instance"));
    // CUPS reads HOME once for each thread: a fresh one sees the instance.
    std::string instanceCopies;
    bool printed = false;
    std::thread([&] {
        if (cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), "two")) {
            if (const char* value = cupsGetOption("copies", dest->num_options, dest->options)) instanceCopies = value;
            cupsFreeDests(1, dest);
        }
        printed = backend.PrintBitmaps(queue + "/two", {{png(100, 150), 100, 150}}, 1, false, job.toStdString());
    }).join();
    qputenv("HOME", oldHome);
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

}
