// Rendering a print job in worker processes: the page maps are those of the
// in-process renderer, and every way a worker can fail ends the job with an
// error and leaves no worker behind.

#include "tools/print/parallel_page_render.h"
#include "fake_render_worker.h"
#include "core/base/utils/console.h"
#include "core/base/utils/logger.h"
#include "support/fake_host.h"
#include "support/test_paths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// Five pages: A4 portrait and landscape in turn, an A5 last; text and a
// picture on each.
QString writeMixedDocument(const QString& path) {
    QPdfWriter writer(path);
    // At 72 dots an inch one painter unit is one point, so the coordinates below are points on the
    // page.
    writer.setResolution(72);
    const QList<QPageSize::PageSizeId> sizes{QPageSize::A4, QPageSize::A4, QPageSize::A4, QPageSize::A4,
                                              QPageSize::A5};
    QImage picture(120, 80, QImage::Format_RGB32);
    // Each pixel's colour tells its place: red is twice the column, at most 238, and green three
    // times the row, at most 237. A test can therefore work out the colour to expect at a given
    // point.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(2 * x, 3 * y, 200));
    QPainter painter;
    for (int i = 0; i < sizes.size(); ++i) {
        const QPageLayout::Orientation orientation = i % 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
        // The layout is set before the page begins, by begin() for the first and newPage() for the
        // others; set later it would miss the page being drawn.
        writer.setPageLayout(QPageLayout(QPageSize(sizes[i]), orientation, QMarginsF()));
        if (i == 0) painter.begin(&writer);
        else writer.newPage();
        painter.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 14));
        painter.drawText(QPointF(40, 60), QStringLiteral("第%1页 Page %1").arg(i + 1));
        // The 120 by 80 picture is drawn at twice its size, so two points on the page show one
        // picture pixel.
        painter.drawImage(QRectF(40, 90, 240, 160), picture);
    }
    // Ending the painter completes the PDF, which the callers open as soon as the path is
    // returned.
    painter.end();
    return path;
}

// `pages` A4 pages, text and a picture on each.
QString writeBook(const QString& path, int pages) {
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(qRgb(40, 120, 200));
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        // The painter's constructor has already begun the first page; a newPage() here for i = 0
        // would leave a blank one in front.
        if (i > 0) writer.newPage();
        painter.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 14));
        painter.drawText(QPointF(40, 60), QStringLiteral("第%1页").arg(i + 1));
        painter.drawImage(QRectF(40, 90, 480, 320), picture);
    }
    painter.end();
    return path;
}

QString servedFile(const QString& name) {
    return QDir(testPaths::sourceDir()).filePath(QStringLiteral("tools/service_double/files/") + name);
}

// Compares channel by channel with a margin of 8, because a picture that was scaled and stored in
// a PDF need not come back with its exact colours.
bool near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
           std::abs(qBlue(a) - qBlue(b)) <= 8;
}

// Runs a job to its end and takes its outcome. The spy is attached before start() so that no
// signal is missed, and the wait turns the event loop the job depends on. A job that start()
// already finished is not waited for. A timeout fails the test but still takes the outcome, so the
// caller's checks run too.
RenderOutcome runJob(ParallelPageRender& job, int ms = 60000) {
    QSignalSpy finished(&job, &ParallelPageRender::finished);
    job.start();
    if (!job.isFinished()) EXPECT_TRUE(finished.wait(ms));
    return job.takeOutcome();
}

class ParallelPageRenderTest : public ::testing::Test {
protected:
    // Its PDF page renderer renders the jobs kept in this process.
    FakeHost host;
    // A new folder for each test, removed with the documents and programs written into it.
    QTemporaryDir temp;
};

TEST_F(ParallelPageRenderTest, PageMapsEqualTheInProcessOnesWhateverTheWorkerCount) {
    const QString document = writeMixedDocument(temp.filePath(QStringLiteral("混合.pdf")));
    const RenderOutcome serial = renderPdfPages(document);
    ASSERT_TRUE(serial.ok()) << serial.error.toStdString();
    ASSERT_EQ(serial.pages.size(), 5);
    // Points become pixels at 300 / 72: A4 is 595 by 842 points, giving 2479 by 3508, and A5 is
    // 420 by 595, giving 1750 by 2479. The second page is landscape, so its sides are swapped.
    EXPECT_EQ(QSize(serial.pages[0].width, serial.pages[0].height), QSize(2479, 3508));
    EXPECT_EQ(QSize(serial.pages[1].width, serial.pages[1].height), QSize(3508, 2479));
    EXPECT_EQ(QSize(serial.pages[4].width, serial.pages[4].height), QSize(1750, 2479));

    // Page count known: the workers all start at once.
    for (const auto& [workers, pageCount] : {std::pair{1, 0}, {2, 0}, {0, 0}, {2, 5}, {0, 5}}) {
        ParallelPageRender job(document, {.maxWorkers = workers, .pageCount = pageCount});
        const RenderOutcome parallel = runJob(job);
        ASSERT_TRUE(parallel.ok()) << workers << ": " << parallel.error.toStdString();
        // Zero asks for no particular number of workers, so there is nothing to compare the count
        // with.
        if (workers > 0) EXPECT_EQ(job.workersStarted(), workers);
        ASSERT_EQ(parallel.pages.size(), serial.pages.size()) << workers;
        for (qsizetype i = 0; i < serial.pages.size(); ++i) {
            EXPECT_EQ(parallel.pages[i].width, serial.pages[i].width) << workers << " page " << i;
            EXPECT_EQ(parallel.pages[i].height, serial.pages[i].height) << workers << " page " << i;
            // Compared inside EXPECT_TRUE so that a mismatch does not print two whole PNG files.
            EXPECT_TRUE(parallel.pages[i].data == serial.pages[i].data) << workers << " page " << i;
        }
    }
}

TEST_F(ParallelPageRenderTest, PagesArePrintedOnWhiteWithTheirContent) {
    const QString document = writeMixedDocument(temp.filePath(QStringLiteral("混合.pdf")));
    ParallelPageRender job(document);
    const RenderOutcome outcome = runJob(job);
    ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
    ASSERT_EQ(outcome.pages.size(), 5);
    for (const PageMap& page : outcome.pages) {
        const QImage image = QImage::fromData(page.data, "PNG");
        // The size is sent beside the PNG, so the two have to agree.
        ASSERT_EQ(image.size(), QSize(page.width, page.height));
        EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));  // the paper
        // The picture at (40, 90) points, 300 / 72 pixels a point.
        const QRgb shown = image.pixel(QPoint(60, 110) * 300 / 72);
        // The point (60, 110) is 20 points right of and below the picture's corner at (40, 90),
        // which at two points a pixel is picture pixel (10, 10), coloured (20, 30, 200). On the
        // rendered page it is pixel (250, 458), in portrait and landscape alike, as both measure
        // from the top left.
        EXPECT_TRUE(near(shown, qRgb(2 * 10, 3 * 10, 200))) << page.width << " " << std::hex << shown;
    }
}

TEST_F(ParallelPageRenderTest, AOnePageDocumentIsRenderedByOneWorker) {
    ParallelPageRender job(servedFile(QStringLiteral("landscape-a4.pdf")));
    const RenderOutcome outcome = runJob(job);
    ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
    EXPECT_EQ(outcome.pages.size(), 1);
    // No page count was given, so the job learns from its first worker that there is one page and
    // has no reason to start a second.
    EXPECT_EQ(job.workersStarted(), 1);
}

TEST_F(ParallelPageRenderTest, WorkersStartedAtOnceBeyondThePagesGoHome) {
    // Told of more pages than the file has: the first worker to open it
    // tells one, and the others end without a page and without an error.
    ParallelPageRender job(servedFile(QStringLiteral("landscape-a4.pdf")), {.maxWorkers = 4, .pageCount = 20});
    const RenderOutcome outcome = runJob(job);
    ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
    EXPECT_EQ(outcome.pages.size(), 1);
    // All four count as started, although three of them had no page to render.
    EXPECT_EQ(job.workersStarted(), 4);
}

TEST(RenderWorkerCount, OnePerCoreBoundedByPagesAndMemory) {
    const qint64 a4 = 2479ll * 3508;
    // What one worker is reckoned to need: a fixed base and the raw pixels of one page. The
    // budgets below are multiples of it, so 5 * each pays for five workers and one byte less for
    // only four. The smallest of cores, pages and affordable workers wins, but never less than
    // one.
    const qint64 each = kWorkerBaseBytes + a4 * kRawBytesPerPixel;
    struct Case {
        int pages;
        int cores;
        qint64 budget;
        int expected;
    } cases[] = {
        {20, 8, 100 * each, 8},  // the cores
        {3, 8, 100 * each, 3},   // the pages
        {20, 8, 5 * each, 5},    // the memory
        {20, 8, 5 * each - 1, 4},
        {20, 8, 0, 1},           // always one
        {1, 8, 100 * each, 1},   // one page, one worker
        {0, 8, 100 * each, 1},
        {20, 2, 100 * each, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(renderWorkerCount(c.pages, a4, c.cores, c.budget), c.expected)
            << c.pages << " pages, " << c.cores << " cores, budget " << c.budget;
}

TEST(RenderWorkerBudget, IsHalfOfTheMemoryFreeNow) {
#ifdef Q_OS_LINUX
    // What the system says, read here another way.
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    long long kb = 0;
    // Reads word by word, passing over the other names, numbers and units until the wanted key,
    // whose next word is the amount. If the key is not found, kb stays 0 and the assertion below
    // stops the test.
    while (meminfo >> key)
        if (key == "MemAvailable:" && meminfo >> kb) break;
    // The margin is a tenth of all the free memory, so the budget may lie between 40 and 60
    // percent of it. With 8,000,000 kB free, that is 4,096,000,000 bytes, give or take
    // 819,200,000.
    ASSERT_GT(kb, 0);
    // The memory free moves a little between the two reads.
    EXPECT_NEAR(double(defaultWorkerMemoryBudget()), kb * 1024.0 / 2, kb * 1024.0 * 0.1);
#else
    GTEST_SKIP() << "reads /proc/meminfo";
#endif
}

TEST_F(ParallelPageRenderTest, AFailingWorkerEndsTheJobAndNoWorkerIsLeft) {
    const QString mixed = writeMixedDocument(temp.filePath(QStringLiteral("混合.pdf")));
    // Each script plays a worker: it prints its answers on standard output and reads the page
    // asked for from standard input. Pages count from 0 in this exchange but from 1 in the error
    // texts, so 'unencodable 0' is reported as page 1.
    struct Case {
        const char* what;
        QString script;
        QString error;
    } cases[] = {
        {"crashes at once", QStringLiteral("kill -SEGV $$"), QStringLiteral("渲染进程意外退出")},
        {"crashes on a page", QStringLiteral("echo 'ready 5 100'; read page; kill -SEGV $$"),
         QStringLiteral("渲染进程意外退出")},
        {"exits with a page asked", QStringLiteral("echo 'ready 5 100'; read page; exit 0"),
         QStringLiteral("渲染进程意外退出")},
        {"hangs while opening", QStringLiteral("exec sleep 600"), QStringLiteral("第1页渲染超时")},
        {"hangs on a page", QStringLiteral("echo 'ready 5 100'; exec sleep 600"), QStringLiteral("第1页渲染超时")},
        {"answers nonsense", QStringLiteral("echo hello; exec sleep 600"), QStringLiteral("渲染进程返回了无效数据")},
        {"answers another page",
         QStringLiteral("echo 'ready 5 100'; read page; echo \"blank $((page + 1))\"; exec sleep 600"),
         QStringLiteral("渲染进程返回了无效数据")},
        {"cannot encode", QStringLiteral("echo 'ready 5 100'; read page; [ \"$page\" = 0 ] && echo 'unencodable 0'; exec sleep 600"),
         QStringLiteral("第1页PNG编码失败")},
        {"cannot open the file", QStringLiteral("echo 'unreadable 4'; exec sleep 600"),
         QStringLiteral("文件格式无效")},
    };
    for (const Case& c : cases) {
        FakeRenderWorker worker(c.script);
        // The short limit lets the hanging scripts fail in half a second, well inside the ten
        // seconds runJob waits. Without it their sleep of 600 seconds would outlast the test.
        ParallelPageRender job(mixed, {.program = worker.program(), .pageTimeLimit = std::chrono::milliseconds(500)});
        const RenderOutcome outcome = runJob(job, 10000);
        EXPECT_FALSE(outcome.ok()) << c.what;
        EXPECT_EQ(outcome.error, c.error) << c.what;
        EXPECT_TRUE(outcome.pages.isEmpty()) << c.what;
        // Asked while the job still exists, so the workers must be gone by the time it finishes
        // and not merely once it is destroyed.
        EXPECT_FALSE(worker.anyRunning()) << c.what;
    }
}

// Workers that finish their pages out of order (0, 3, 2, 4, 1), one page
// left out: the pages reach the sink in page order, each as soon as those
// before it are in (the first long before the others), and the outcome
// keeps none.
TEST_F(ParallelPageRenderTest, PagesFinishedOutOfOrderReachTheSinkInPageOrderAsTheyAreReady) {
    const QString mixed = writeMixedDocument(temp.filePath(QStringLiteral("混合.pdf")));
    // The script sleeps for a time chosen by page number and then answers. A page answer carries
    // the number, a width of 10 plus the number, the height and the byte count, followed by that
    // many bytes: page 3 gives 'page 3 13 20 2' and then 'p3'. Page 2 answers blank and so has no
    // map.
    FakeRenderWorker worker(QStringLiteral(
        "echo 'ready 5 100'; while read page; do "
        "case $page in 0) sleep 0.1;; 1) sleep 1.2;; 2) sleep 0.5;; 3) sleep 0.3;; *) sleep 0.7;; esac; "
        "if [ \"$page\" = 2 ]; then echo 'blank 2'; else echo \"page $page $((10 + page)) 20 2\"; printf \"p$page\"; fi; "
        "done"));
    // One worker for each page, so that the sleeps alone decide the finishing order. With fewer, a
    // page would also wait for a worker to come free.
    ParallelPageRender job(mixed, {.program = worker.program(), .maxWorkers = 5});
    QStringList handed;
    QList<qint64> handedAt;
    QElapsedTimer clock;
    // Set before the job starts, so that the first page already goes to the sink. The width is
    // noted beside the data to show that both belong to the same page.
    job.setPageSink([&](PageMap page) {
        handed << QString::fromLatin1(page.data) + QStringLiteral("@%1").arg(page.width);
        handedAt << clock.elapsed();
    });
    clock.start();
    const RenderOutcome outcome = runJob(job, 20000);
    ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
    EXPECT_EQ(job.workersStarted(), 5);
    // Pages 3 and 4 are ready after about 0.3 and 0.7 seconds but are held until page 1 arrives at
    // about 1.2. Page 0 left at about 0.1, so the gap checked below is near 1.1 seconds and 500 ms
    // leaves room for a slow machine.
    ASSERT_EQ(handed, (QStringList{"p0@10", "p1@11", "p3@13", "p4@14"}));
    // The first page went on while page 1 was still being rendered.
    EXPECT_GT(handedAt[1] - handedAt[0], 500) << handedAt[0] << " " << handedAt[1];
    EXPECT_TRUE(outcome.pages.isEmpty());
}

TEST_F(ParallelPageRenderTest, AWorkerProgramThatCannotStartLeavesTheJobToThisProcess) {
    const QString mixed = writeMixedDocument(temp.filePath(QStringLiteral("混合.pdf")));
    const RenderOutcome serial = renderPdfPages(mixed);
    ASSERT_TRUE(serial.ok()) << serial.error.toStdString();
    const QString notExecutable = temp.filePath(QStringLiteral("not-executable"));
    const QString notAProgram = temp.filePath(QStringLiteral("not-a-program"));
    for (const QString& path : {notExecutable, notAProgram}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no program at all\n");
        file.close();
        // Both files hold the same text; only this one may be executed. It therefore gets past a
        // check of permissions and fails when the system tries to run it.
        if (path == notAProgram) file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const struct {
        const char* what;
        QString program;
        int pageCount;
        QString why;
    } cases[] = {
        {"missing", temp.filePath(QStringLiteral("no-such-folder/render_worker")), 0, QStringLiteral("there is no program")},
        {"not executable", notExecutable, 0, QStringLiteral("is not executable")},
        {"not a program", notAProgram, 5, QStringLiteral("cannot be started")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray log;
        // The log goes into a local buffer while the job runs, so that the reason for falling back
        // can be checked.
        logger().setConsole(std::make_unique<Console>([&log](const QByteArray& text) { log += text; }));
        ParallelPageRender job(mixed, {.program = c.program, .pageCount = c.pageCount});
        const RenderOutcome outcome = runJob(job);
        // Put back before the first assertion: a failed ASSERT leaves the function, and the logger
        // would keep a console that writes to a buffer already gone.
        logger().setConsole(std::make_unique<Console>());
        ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
        EXPECT_TRUE(job.renderedInProcess());
        ASSERT_EQ(outcome.pages.size(), serial.pages.size());
        for (qsizetype i = 0; i < serial.pages.size(); ++i) {
            EXPECT_EQ(QSize(outcome.pages[i].width, outcome.pages[i].height),
                      QSize(serial.pages[i].width, serial.pages[i].height));
            // Falling back must not change the result, so the bytes are compared with those of the
            // direct rendering.
            EXPECT_TRUE(outcome.pages[i].data == serial.pages[i].data) << "page " << i;
        }
        const QString text = QString::fromUtf8(log);
        EXPECT_TRUE(text.contains(QStringLiteral("render worker cannot be started"))) << log.toStdString();
        EXPECT_TRUE(text.contains(c.why)) << log.toStdString();
    }
}

TEST_F(ParallelPageRenderTest, CancellingAJobRenderedInThisProcessEndsIt) {
    constexpr int kPages = 24;
    const QString book = writeBook(temp.filePath(QStringLiteral("长文档.pdf")), kPages);
    // A program that does not exist makes the job render in this process.
    const WorkerRenderOptions inProcess{.program = temp.filePath(QStringLiteral("none"))};
    QElapsedTimer clock;
    clock.start();
    {
        ParallelPageRender whole(book, inProcess);
        const RenderOutcome outcome = runJob(whole);
        ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
        ASSERT_EQ(outcome.pages.size(), kPages);
    }
    // The time for the whole book on this machine sets the wait and the limit below, so neither
    // depends on its speed. If the book takes 2400 ms, the job runs for 100 ms and must then end
    // within 600.
    const qint64 wholeMs = clock.elapsed();

    for (bool destroy : {true, false}) {
        auto job = std::make_unique<ParallelPageRender>(book, inProcess);
        QSignalSpy finished(job.get(), &ParallelPageRender::finished);
        job->start();
        ASSERT_TRUE(job->renderedInProcess());
        // About one page's share of the time, with the event loop running, so the job is stopped
        // with most of the book still ahead.
        QTest::qWait(int(wholeMs / kPages));
        if (destroy) {
            clock.restart();
            // The job is held by pointer so that its destruction alone can be timed.
            job.reset();
            // The page under way, and the encoding of the few before it,
            // not the rest of the book.
            EXPECT_LT(clock.elapsed(), wholeMs / 4) << "the whole book took " << wholeMs << " ms";
            continue;
        }
        job->cancel();
        EXPECT_TRUE(job->isFinished());
        EXPECT_EQ(job->takeOutcome().error, QStringLiteral("渲染已取消"));
        // cancel() finishes the job at once, but the signal comes later from the event loop:
        // wait() counts only signals that arrive while it is waiting.
        EXPECT_TRUE(finished.wait(1000));
    }
}

// The real worker says why; rendered in this process, the renderer does
// not, and the words come from whether the file is there.
TEST_F(ParallelPageRenderTest, AJobTellsWhyItCannotOpenTheFile) {
    const struct {
        QString path;
        QString error;
    } cases[] = {
        {servedFile(QStringLiteral("损坏的文档.pdf")), QStringLiteral("文件格式无效")},
        {temp.filePath(QStringLiteral("不存在.pdf")), QStringLiteral("文件不存在")},
    };
    const QString noWorker = temp.filePath(QStringLiteral("no-such-folder/render_worker"));
    for (const QString& program : {QString(), noWorker}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path.toStdString());
            ParallelPageRender job(c.path, {.program = program});
            const RenderOutcome outcome = runJob(job);
            // An empty program name leaves the job its usual worker; only the missing path brings
            // the rendering into this process.
            EXPECT_EQ(job.renderedInProcess(), program == noWorker);
            EXPECT_EQ(outcome.error, c.error);
        }
    }
}

TEST_F(ParallelPageRenderTest, DestroyingOrCancellingARunningJobKillsItsWorkers) {
    const QString mixed = writeMixedDocument(temp.filePath(QStringLiteral("混合.pdf")));
    for (bool destroy : {true, false}) {
        // exec turns the shell itself into the sleep, so there is one process to kill and no child
        // left behind it.
        FakeRenderWorker worker(QStringLiteral("echo 'ready 5 100'; exec sleep 600"));
        auto job = std::make_unique<ParallelPageRender>(mixed, WorkerRenderOptions{.program = worker.program()});
        QSignalSpy finished(job.get(), &ParallelPageRender::finished);
        job->start();
        // With no page count given, a second worker starts only after the first has said how many
        // pages there are. Seeing two therefore means the job is past opening the file.
        ASSERT_TRUE(QTest::qWaitFor([&] { return worker.startedPids().size() >= 2; }, 10000)) << destroy;
        // Without a worker running here, the check at the end would pass without proving anything.
        ASSERT_TRUE(worker.anyRunning());
        if (destroy) {
            job.reset();
        } else {
            job->cancel();
            EXPECT_TRUE(job->isFinished());
            EXPECT_FALSE(job->takeOutcome().ok());
            EXPECT_TRUE(finished.wait(1000));
        }
        EXPECT_FALSE(worker.anyRunning()) << destroy;
    }
}

}
