/*
 * Drives FileDownloader against the service double and checks the final status, the order of
 * updates, the requests made and what is left on disk. The double is scripted per file to fail, to
 * send slow chunks or to answer a resume with the whole file, which opens the moments in which
 * tests act: during a pause or before a retry. Callbacks capture locals by reference, so the tests
 * that pass them wait for the download to end before those locals go away. The DownloadTaskTest
 * cases use no network and only look at the URL built.
 */
#include "download_fixture.h"

#include <QCoroTask>

namespace {

const QString kInstaller = QStringLiteral("manager2.0.1.exe");
const QString kChinese = QStringLiteral("语文练习.pdf");

struct UrlCase {
    const char* url;
    QList<QPair<QString, QString>> parameters;
    const char* expected;
};

TEST(DownloadTaskTest, QueryParametersJoinWithQuestionMarkOrAmpersand) {
    // The joining goes by whether the URL already has a '?': 'a.pdf?' has one, so '&' follows and
    // gives '?&q=nuwnn'. Parameters keep their given order, values are encoded ('a b' becomes
    // 'a%20b'), and all of it goes before a fragment, so '#p2' stays last.
    const UrlCase cases[] = {
        {"https://docs.example/a.pdf", {{"q", "nuwnn"}}, "https://docs.example/a.pdf?q=nuwnn"},
        {"https://docs.example/a.pdf?v=2", {{"q", "nuwnn"}}, "https://docs.example/a.pdf?v=2&q=nuwnn"},
        {"https://docs.example/a.pdf?", {{"q", "nuwnn"}}, "https://docs.example/a.pdf?&q=nuwnn"},
        {"https://docs.example/setup.exe", {{"q", "pizza"}, {"x", "a b"}}, "https://docs.example/setup.exe?q=pizza&x=a%20b"},
        {"https://docs.example/a.pdf#p2", {{"q", "nuwnn"}}, "https://docs.example/a.pdf?q=nuwnn#p2"},
        {"https://docs.example/a.pdf", {}, "https://docs.example/a.pdf"},
    };
    for (const auto& c : cases) {
        DownloadTask task;
        task.url = QString::fromUtf8(c.url);
        task.urlQueryParameters = c.parameters;
        EXPECT_EQ(task.requestUrl(), QString::fromUtf8(c.expected)) << c.url;
    }
}

TEST(DownloadTaskTest, UrlsAsTypedAreEncodedRatherThanRefused) {
    struct Case {
        const char* url;
        const char* requested;   // as it goes on the wire; empty: no URL at all
    };
    // A '%' is kept only where two hex digits follow: '%20' passes unchanged, while '100%.pdf' and
    // '50%zz' get '%25'. Other characters are encoded as UTF-8, so 课 becomes '%E8%AF%BE'. The last
    // two cases break in the host, with a blank and an unclosed bracket, where encoding can't
    // help.
    const Case cases[] = {
        {"https://docs.example/files/Unit 1 课件.pdf",
         "https://docs.example/files/Unit%201%20%E8%AF%BE%E4%BB%B6.pdf?q=nuwnn"},
        {"https://docs.example/files/100%.pdf", "https://docs.example/files/100%25.pdf?q=nuwnn"},
        {"https://docs.example/files/50%zz off.pdf", "https://docs.example/files/50%25zz%20off.pdf?q=nuwnn"},
        // Escapes already made are kept, not made twice.
        {"https://docs.example/files/Unit%201.pdf", "https://docs.example/files/Unit%201.pdf?q=nuwnn"},
        {"https://docs.example/files/a.pdf?v=课 2", "https://docs.example/files/a.pdf?v=%E8%AF%BE%202&q=nuwnn"},
        {"https://docs.exa mple/a.pdf", ""},
        {"https://[::1/a.pdf", ""},
    };
    for (const Case& c : cases) {
        DownloadTask task;
        task.url = QString::fromUtf8(c.url);
        task.urlQueryParameters = {{"q", "nuwnn"}};
        const QUrl url = task.requestQUrl();
        if (*c.requested) {
            EXPECT_TRUE(url.isValid()) << c.url;
            EXPECT_EQ(url.toEncoded(), QByteArray(c.requested)) << c.url;
        } else {
            EXPECT_FALSE(url.isValid()) << c.url;
        }
    }
}

TEST_F(DownloadTest, ProgressRisesInOrderAndTheFileAppearsOnlyWhenComplete) {
    // Chunks of 8192 bytes, 5 ms apart, stretch the transfer so that several progress updates
    // arrive; at least four are required below.
    service->scriptFile(kInstaller, {.chunkBytes = 8192, .chunkIntervalMs = 5});
    DownloadTask t = task(kInstaller, target.path());
    t.urlQueryParameters = {{"q", "pizza"}};
    t.headers = {{"myHeader", "value"}};
    t.requiresWiFi = true;  // met on a wired desktop
    const QString finalPath = t.filePath();
    QList<double> progress;
    QList<bool> existedAt;
    QList<TaskStatus> statuses;
    auto onStatus = [&](const TaskStatusUpdate& u) { statuses.append(u.status); };
    auto onProgress = [&](const TaskProgressUpdate& u) {
        progress.append(u.progress);
        // Stored at the same index as the progress value, so the two lists can be read side by
        // side.
        existedAt.append(QFile::exists(finalPath));
    };
    const TaskStatusUpdate result = QCoro::waitFor(downloader.download(t, onStatus, onProgress));

    EXPECT_EQ(result.status, TaskStatus::complete);
    EXPECT_EQ(contents(finalPath), served(kInstaller));
    ASSERT_GE(progress.size(), 4);
    EXPECT_EQ(progress.first(), 0.0);
    EXPECT_EQ(progress.last(), 1.0);
    // Strictly rising, so a repeated value fails as well.
    for (qsizetype i = 1; i < progress.size(); ++i) EXPECT_LT(progress[i - 1], progress[i]);
    // At each update but the last the final name must be unused, so nobody can pick up a
    // half-written file there.
    for (qsizetype i = 0; i + 1 < existedAt.size(); ++i) EXPECT_FALSE(existedAt[i]) << "at " << progress[i];
    EXPECT_TRUE(existedAt.last());
    EXPECT_EQ(statuses, (QList<TaskStatus>{TaskStatus::enqueued, TaskStatus::running, TaskStatus::complete}));
    ASSERT_EQ(service->fileRequests().size(), 1);
    EXPECT_TRUE(service->fileRequests()[0].path.endsWith("?q=pizza"));
    EXPECT_EQ(service->fileRequests()[0].headers.value("myheader"), "value");
}

TEST_F(DownloadTest, AFailedAttemptIsRetriedAndLeavesNothingBehind) {
    service->scriptFile(kChinese, {.failTimes = 1, .httpStatus = 503});
    DownloadTask t = task(kChinese, target.path());
    // One 503 and then success: the first attempt and one retry make the two requests counted
    // below, and four retries stay unused.
    t.retries = 5;
    QList<TaskStatus> statuses;
    const TaskStatusUpdate result = QCoro::waitFor(
        downloader.download(t, [&](const TaskStatusUpdate& u) { statuses.append(u.status); }));
    EXPECT_EQ(result.status, TaskStatus::complete);
    EXPECT_EQ(requestsFor(kChinese), 2);
    EXPECT_TRUE(statuses.contains(TaskStatus::waitingToRetry));
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files), QStringList{kChinese});
    EXPECT_EQ(contents(t.filePath()), served(kChinese));
}

TEST_F(DownloadTest, RetriesUsedUpFailForGoodWithoutAFile) {
    service->scriptFile(kChinese, {.failTimes = 100, .httpStatus = 500});
    DownloadTask t = task(kChinese, target.path());
    t.retries = 2;
    const TaskStatusUpdate result = QCoro::waitFor(downloader.download(t));
    EXPECT_EQ(result.status, TaskStatus::failed);
    EXPECT_EQ(result.httpStatus, 500);
    // retries counts the repeats and not the first attempt, so 2 retries make 3 requests.
    EXPECT_EQ(requestsFor(kChinese), 3);
    // Hidden files are listed too, so a partial file with a leading dot would also be noticed.
    EXPECT_TRUE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(DownloadTest, AMissingFileIsNotRetried) {
    DownloadTask t = task(QStringLiteral("no-such-file.pdf"), target.path());
    t.retries = 5;
    const TaskStatusUpdate result = QCoro::waitFor(downloader.download(t));
    // A missing file has its own status and ends the task at the first answer, although five
    // retries are allowed.
    EXPECT_EQ(result.status, TaskStatus::notFound);
    EXPECT_EQ(service->fileRequests().size(), 1);
    EXPECT_TRUE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(DownloadTest, OnlyWebUrlsAreFetched) {
    // Other schemes, an empty string, a relative path and http without a host. Each must fail with
    // an error text and without a request, even with five retries allowed.
    const char* refused[] = {"file:///etc/passwd", "ftp://127.0.0.1/a.pdf", "data:application/pdf;base64,JVBERi0=",
                             "javascript:alert(1)", "", "/files/a.pdf", "http://"};
    for (const char* url : refused) {
        DownloadTask t = task(QStringLiteral("a.pdf"), target.path());
        t.url = QString::fromUtf8(url);
        t.retries = 5;
        const TaskStatusUpdate result = QCoro::waitFor(downloader.download(t));
        EXPECT_EQ(result.status, TaskStatus::failed) << url;
        EXPECT_FALSE(result.error.isEmpty()) << url;
    }
    EXPECT_TRUE(service->fileRequests().isEmpty());
    EXPECT_TRUE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(DownloadTest, APausedDownloadResumesWhereItStopped) {
    // Small chunks with gaps keep the transfer going long enough for the pause to land in the
    // middle.
    service->scriptFile(kInstaller, {.chunkBytes = 4096, .chunkIntervalMs = 10});
    DownloadTask t = task(kInstaller, target.path());
    t.allowPause = true;
    QString id;
    bool paused = false;
    auto onProgress = [&](const TaskProgressUpdate& u) {
        // pause() is tried only until it first returns true; otherwise progress after the resume
        // would pause the download again.
        if (!paused && u.progress > 0.2) paused = downloader.pause(id);
    };
    auto onStatus = [&](const TaskStatusUpdate& u) {
        if (u.status == TaskStatus::paused) {
            EXPECT_FALSE(QFile::exists(t.filePath()));
            // The resume runs from the event loop 20 ms later, once the status callback has
            // returned, and not from inside it.
            QTimer::singleShot(20, &downloader, [&] { EXPECT_TRUE(downloader.resume(id)); });
        }
    };
    // The id is fixed before the start because both callbacks need it while the download is
    // running.
    t.taskId = QStringLiteral("installer");
    id = t.taskId;
    const TaskStatusUpdate result = QCoro::waitFor(downloader.download(t, onStatus, onProgress));
    EXPECT_TRUE(paused);
    EXPECT_EQ(result.status, TaskStatus::complete);
    EXPECT_EQ(contents(t.filePath()), served(kInstaller));
    // The first request was broken off by the pause; the second asks for the rest with a Range
    // header.
    ASSERT_EQ(service->fileRequests().size(), 2);
    EXPECT_TRUE(service->fileRequests()[1].headers.value("range").startsWith("bytes="));
}

TEST_F(DownloadTest, ATaskThatMayNotPauseIsNotPaused) {
    DownloadTask t = task(kChinese, target.path());
    t.allowPause = false;
    const QString id = downloader.enqueue(t);
    EXPECT_FALSE(downloader.pause(id));
    // The refused pause leaves the task alive, so it can still be cancelled; this also ends it
    // before the fixture goes away.
    EXPECT_TRUE(downloader.cancel(id));
}

TEST_F(DownloadTest, ABatchReportsCountsAfterEachTask) {
    service->scriptFile(kChinese, {.failTimes = 100});
    DownloadTask good = task(kInstaller, target.path());
    DownloadTask bad = task(kChinese, target.path());
    // One retry gives the bad task two attempts, and the double is scripted to fail both.
    bad.retries = 1;
    QList<QPair<int, int>> counts;
    const BatchResult batch = QCoro::waitFor(downloader.downloadBatch(
        {good, bad}, [&](int succeeded, int failed) { counts.append({succeeded, failed}); }));
    EXPECT_EQ(batch.numSucceeded(), 1);
    EXPECT_EQ(batch.numFailed(), 1);
    ASSERT_EQ(batch.results.size(), 2);
    EXPECT_EQ(batch.results[0].status, TaskStatus::complete);
    EXPECT_EQ(batch.results[1].status, TaskStatus::failed);
    // The counts are running totals: {1, 0} once the installer has arrived, {1, 1} once the other
    // task has used up its retry.
    EXPECT_EQ(counts, (QList<QPair<int, int>>{{1, 0}, {1, 1}}));
}

// A file of the user's that a link planted under the download's name
// points to, and what it holds.
struct LinkTarget {
    // Declared before path because path's initializer uses it, and members are initialized in
    // order of declaration. The folder and the file in it are removed with this object.
    QTemporaryDir elsewhere;
    QString path = elsewhere.filePath(QStringLiteral("report.docx"));
    bool create() {
        QFile f(path);
        // All 4 bytes must be written, so a short write counts as a failure to create the file.
        return f.open(QIODevice::WriteOnly) && f.write("keep") == 4;
    }
    QByteArray contents() const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The first attempt fails; while it waits for its retry, a link is put
// under the file's name. The retry opens the file afresh and refuses the
// link: the file it points to keeps what it held.
TEST_F(DownloadTest, ALinkPlantedBeforeARetryIsNotWrittenThrough) {
    LinkTarget kept;
    ASSERT_TRUE(kept.create());
    service->scriptFile(kChinese, {.failTimes = 1, .httpStatus = 500});
    downloader.setRetryDelay(std::chrono::milliseconds(200));
    DownloadTask t = task(kChinese, target.path());
    t.retries = 5;
    bool planted = false;
    auto onStatus = [&](const TaskStatusUpdate& u) {
        // The link is made once only: a second QFile::link would fail on the existing name and
        // turn planted back to false.
        if (u.status == TaskStatus::waitingToRetry && !planted) planted = QFile::link(kept.path, t.filePath());
    };
    const TaskStatusUpdate result = QCoro::waitFor(downloader.download(t, onStatus));
    ASSERT_TRUE(planted);
    EXPECT_EQ(result.status, TaskStatus::failed);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(kept.contents(), "keep");
    // The refusal neither follows the link nor removes it.
    EXPECT_TRUE(QFileInfo(t.filePath()).isSymLink());
    EXPECT_EQ(requestsFor(kChinese), 1) << "a refused target is not asked for again";
}

// A paused download resumes, and the server sends the whole file again
// rather than the rest: the file is started over, and a link put under its
// name in the meantime is refused then too.
TEST_F(DownloadTest, ALinkPlantedBeforeTheServerRestartsTheFileIsNotWrittenThrough) {
    LinkTarget kept;
    ASSERT_TRUE(kept.create());
    // wholeOnResume makes the double answer the range request with the complete file, which is
    // what forces the restart.
    service->scriptFile(kInstaller, {.chunkBytes = 4096, .chunkIntervalMs = 10, .wholeOnResume = true});
    DownloadTask t = task(kInstaller, target.path());
    t.allowPause = true;
    t.taskId = QStringLiteral("installer");
    bool paused = false;
    bool planted = false;
    auto onProgress = [&](const TaskProgressUpdate& u) {
        if (!paused && u.progress > 0.2) paused = downloader.pause(t.taskId);
    };
    auto onStatus = [&](const TaskStatusUpdate& u) {
        if (u.status != TaskStatus::paused) return;
        // The final name is still free during a pause, since a download appears there only when
        // complete, so the link can be made.
        planted = QFile::link(kept.path, t.filePath());
        QTimer::singleShot(20, &downloader, [&] { downloader.resume(t.taskId); });
    };
    const TaskStatusUpdate result = QCoro::waitFor(downloader.download(t, onStatus, onProgress));
    ASSERT_TRUE(paused);
    ASSERT_TRUE(planted);
    ASSERT_EQ(service->fileRequests().size(), 2);
    // The range request did go out, so the failure below comes from starting the file over and not
    // from the resume being turned down.
    EXPECT_TRUE(service->fileRequests()[1].headers.value("range").startsWith("bytes="));
    EXPECT_EQ(result.status, TaskStatus::failed);
    EXPECT_EQ(kept.contents(), "keep");
}

}
