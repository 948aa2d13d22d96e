// A large job is merged while the window goes on answering: the longest
// the UI thread stands still while the dialog loads is a fraction of what
// the merge alone takes, which is all of it when the merge runs on it.

#include "print_popup_fixture.h"

#include "tools/pdf_merger_util.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Pages of vector drawing, as an illustrated workbook has: many short
// strokes a page, so that the merge has megabytes of content to copy.
void writeWorkbook(const QString& path, int pages, int strokes) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    QPainter painter(&writer);
    QRandomGenerator random(7);
    const int w = writer.width(), h = writer.height();
    for (int page = 0; page < pages; ++page) {
        if (page > 0) writer.newPage();
        QPainterPath path;
        for (int i = 0; i < strokes; ++i) {
            const QPointF from(random.bounded(w), random.bounded(h));
            path.moveTo(from);
            path.lineTo(from + QPointF(random.bounded(60), random.bounded(60)));
        }
        painter.drawPath(path);
    }
}

// Some 35 MB of page content: the merge takes a good part of a second.
constexpr int kPages = 200;

class LargeJobTest : public PrintPopupTest {
protected:
    void SetUp() override {
        PrintPopupTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(served.isValid());
        ASSERT_TRUE(QDir(served.path()).mkpath(QStringLiteral("files")));
        book = served.filePath(QStringLiteral("files/workbook.pdf"));
        writeWorkbook(book, kPages, 800);
        ASSERT_TRUE(files.listen());
    }
    void openBook() {
        PrintPopupInput input;
        input.urls = {files.fileUrl(QStringLiteral("workbook.pdf"))};
        input.names = {QStringLiteral("workbook.pdf")};
        PrintPopupOptions options;
        options.messenger = &host.messenger;
        popup = new CustomPrintPopup(std::move(input), std::move(options), window.get());
        popup->show();
    }

    QTemporaryDir served;
    QString book;
    ServiceDouble files{nullptr, served.path()};
};

TEST_F(LargeJobTest, theWindowAnswersWhileItIsMerged) {
    // What the merge alone takes on this machine.
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(PdfMergerUtil::mergePdfs({book}, served.filePath(QStringLiteral("alone.pdf"))).ok());
    const qint64 mergeMs = clock.elapsed();
    ASSERT_GT(mergeMs, 150) << "the job is large enough to tell";

    openBook();
    const QString downloaded = state()->input().files.path() + QStringLiteral("workbook.pdf");

    // A probe that the event loop runs every 5 ms while it is free. It
    // counts its turns from the moment the download is in its folder, when
    // the merge starts, to the moment the merged document is open: a merge
    // on the UI thread leaves it none.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    int turnsWhileMerging = 0;
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.restart());
        if (QFile::exists(downloaded)) ++turnsWhileMerging;
    });
    sinceTick.start();
    probe.start();
    ASSERT_TRUE(waitLoaded(60000));
    probe.stop();

    EXPECT_EQ(state()->pageCount(), kPages);
    std::printf("merge alone %lld ms; while loading, the UI stood still %lld ms at the longest and ran %d turns "
                "during the merge\n",
                mergeMs, longestGap, turnsWhileMerging);
    EXPECT_GE(turnsWhileMerging, 10);
}

TEST_F(LargeJobTest, aDialogClosedWhileItsJobIsMergedLeavesNothingBehind) {
    openBook();
    const QString folder = state()->input().files.path();
    // The merge starts once the download is in its folder.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(folder + QStringLiteral("workbook.pdf")); }, 30000));
    delete popup;
    popup = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QDir(folder).exists(); }, 10000)) << "the late merge's folder goes";
    QTest::qWait(200);
    EXPECT_FALSE(QDir(folder).exists());
}

}  // namespace
