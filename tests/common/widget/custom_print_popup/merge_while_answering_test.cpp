// A large job is merged while the window goes on answering. However fast
// the machine merges, the test holds every thread of the pool that the
// merge runs on, so the dialog is still merging for as long as the window
// is watched: a merge on the window's thread needs no thread of the pool and
// is done within the watch, and a window thread that waits for the merge
// stands still until the hold gives up.

#include "print_popup_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <memory>
#include <utility>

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

// Some 35 MB of page content: the merge takes a good part of a second on
// a machine of today (the test of the answering window holds the merge
// however long it takes).
constexpr int kPages = 200;

// Holds every thread of a pool from construction until release(): what is
// started on the pool meanwhile waits. Should nothing release it (a window
// thread waiting for a merge that cannot start), it lets go by itself after
// kGiveUpMs, so that the test fails rather than hangs.
class PoolHold {
public:
    static constexpr int kGiveUpMs = 60000;

    explicit PoolHold(QThreadPool* pool) : _threads(pool->maxThreadCount()) {
        for (int i = 0; i < _threads; ++i)
            pool->start([gates = _gates] {
                gates->started.release();
                gates->open.tryAcquire(1, kGiveUpMs);
            });
        // A thread still busy with an earlier test's work joins when done.
        _held = _gates->started.tryAcquire(_threads, 30000);
    }
    ~PoolHold() { release(); }
    bool held() const { return _held; }
    void release() {
        if (std::exchange(_released, true)) return;
        _gates->open.release(_threads);
    }

private:
    struct Gates {
        QSemaphore started;
        QSemaphore open;
    };
    std::shared_ptr<Gates> _gates = std::make_shared<Gates>();
    int _threads;
    bool _held = false;
    bool _released = false;
};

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
    PoolHold hold(QThreadPool::globalInstance());
    ASSERT_TRUE(hold.held()) << "every thread of the pool is held";

    openBook();
    const QString downloaded = state()->input().files.path() + QStringLiteral("workbook.pdf");
    // The download is in its folder at once, whole, when it ends; then the
    // merge starts (which, done, deletes it: a merge on the window's thread
    // is over before the download is seen).
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(downloaded) || !state()->isLoading(); }, 30000));

    // A probe that the event loop runs every 5 ms while it is free, over a
    // watch while the merge cannot run, of half a second and 20 turns at
    // the least: a window that answers gives it some hundred turns in that
    // half second on an idle machine, and its 20 turns in good time on a
    // busy one; a merge on the window's thread, done within the watch, and
    // a wait for the merge there, which lasts until the hold gives up, leave
    // the merge done at the end.
    constexpr int kWatchMs = 500;
    constexpr int kTurns = 20;
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    int turns = 0;
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.restart());
        ++turns;
    });
    QElapsedTimer watch;
    watch.start();
    sinceTick.start();
    probe.start();
    (void)QTest::qWaitFor([&] { return watch.elapsed() >= kWatchMs && turns >= kTurns; }, 10000);
    probe.stop();
    const qint64 watched = watch.elapsed();

    EXPECT_TRUE(state()->isLoading()) << "the merge waits for a thread of the pool";
    EXPECT_TRUE(state()->mergedPdfPath().isEmpty()) << "nothing was merged on the window's thread";
    EXPECT_GE(turns, kTurns) << "the window answered while the merge was under way";
    std::printf("while its merge was held for %lld ms, the window ran %d turns and stood still %lld ms at the "
                "longest\n",
                watched, turns, longestGap);

    QElapsedTimer merge;
    merge.start();
    hold.release();
    ASSERT_TRUE(waitLoaded(60000));
    std::printf("once released, merged and opened in %lld ms\n", merge.elapsed());
    EXPECT_EQ(state()->pageCount(), kPages);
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
