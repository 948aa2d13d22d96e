/*
 * Tests how a list of documents is downloaded into the cache or a job's own folder, how given
 * names become local file names, and how folders are opened and deleted. The download tests run
 * DownloadUtil against the service double and look at callbacks, requests received and files on
 * disk. A batch reports success through one callback once all its documents have arrived;
 * otherwise an optional failure callback gets the names. The FileNamesTest and OpenWindowsDiskTest
 * cases need no service.
 */
#include "download_fixture.h"
#include "platform/url_launcher.h"
#include "support/fake_host.h"
#include "tools/download_util.h"
#include "tools/file_names.h"
#include "tools/print_job_folder.h"

#include <QFileInfo>
#include <QWidget>

namespace {

// What the success callback delivered; calls stays 0 if it never ran, which tells silence from an
// empty result.
struct Collected {
    int calls = 0;
    QString folder;
    QStringList paths;
};

class DownloadUtilTest : public DownloadTest {
protected:
    Collected download(const QStringList& urls, const QStringList& names) {
        Collected got;
        // Blocks until the whole batch has ended, so got is still alive whenever the lambda writes
        // to it.
        QCoro::waitFor(DownloadUtil::toDirectDownload(urls, names, [&](const QString& folder, const QStringList& paths) {
            ++got.calls;
            got.folder = folder;
            got.paths = paths;
        }));
        return got;
    }
    QString url(const QString& name) const { return service->fileUrl(name); }
    // The folder handed to callbacks ends in a separator, so a path is formed by appending the
    // name directly.
    QString folderText() const { return QDir::toNativeSeparators(cache) + QDir::separator(); }
};

const QString kChinese = QStringLiteral("语文练习.pdf");
const QString kMath = QStringLiteral("math-exercise-2p.pdf");

TEST_F(DownloadUtilTest, AllDocumentsDownloadedCallsBackOnceWithFolderAndPaths) {
    const Collected got = download({url(kChinese), url(kMath)}, {kChinese, kMath});
    ASSERT_EQ(got.calls, 1);
    EXPECT_EQ(got.folder, folderText());
    EXPECT_EQ(got.paths, (QStringList{folderText() + kChinese, folderText() + kMath}));
    EXPECT_EQ(contents(got.paths[0]), served(kChinese));
    EXPECT_EQ(contents(got.paths[1]), served(kMath));
    for (const auto& r : service->fileRequests()) EXPECT_EQ(r.headers.value("myheader"), "value");
}

TEST_F(DownloadUtilTest, TheQueryParameterIsJoinedWithQuestionMarkOrAmpersand) {
    download({url(kChinese), url(kMath) + QStringLiteral("?v=3")}, {kChinese, kMath});
    QList<QByteArray> queries;
    for (const auto& r : service->fileRequests()) queries.append(r.path.mid(r.path.indexOf('?')));
    // Sorted so that the comparison doesn't depend on the order in which the requests arrived;
    // '?q' comes before '?v'.
    std::sort(queries.begin(), queries.end());
    EXPECT_EQ(queries, (QList<QByteArray>{"?q=nuwnn", "?v=3&q=nuwnn"}));
}

TEST_F(DownloadUtilTest, OneDocumentFailingForGoodCallsNothingBack) {
    // Far more failures than attempts, so no retry can succeed.
    service->scriptFile(kMath, {.failTimes = 100});
    const Collected got = download({url(kChinese), url(kMath)}, {kChinese, kMath});
    // The other document can be fetched, yet no success is reported: the callback stands for the
    // whole batch.
    EXPECT_EQ(got.calls, 0);
    EXPECT_EQ(requestsFor(kMath), 6);  // the first attempt and 5 retries
    EXPECT_FALSE(QFile::exists(QDir(cache).filePath(kMath)));
}

TEST_F(DownloadUtilTest, ADocumentThatFailsOnceStillCompletesTheBatch) {
    service->scriptFile(kMath, {.failTimes = 1});
    const Collected got = download({url(kChinese), url(kMath)}, {kChinese, kMath});
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(requestsFor(kMath), 2);
}

TEST_F(DownloadUtilTest, ADocumentUrlWithBlanksAndChineseAsTypedDownloads) {
    const QString name = QStringLiteral("Unit 1 课件.pdf");
    ASSERT_FALSE(served(name).isEmpty());
    // Put together by hand with raw blanks and Chinese characters, because the download code has
    // to do the encoding itself.
    const QString typed = QStringLiteral("http://127.0.0.1:%1/files/%2").arg(service->port()).arg(name);
    const Collected got = download({typed, url(kMath)}, {name, kMath});
    ASSERT_EQ(got.calls, 1);
    EXPECT_EQ(got.paths.value(0), folderText() + name);
    EXPECT_EQ(contents(got.paths.value(0)), served(name));
    EXPECT_EQ(requestsFor(name), 1);
}

TEST_F(DownloadUtilTest, DocumentsFailingForGoodAreNamedOnceTheBatchHasEnded) {
    service->scriptFile(kMath, {.failTimes = 100});
    // A blank in the host name leaves no valid URL, so this document fails without a request.
    const QString unrequestable = QStringLiteral("http://docs .example/a.pdf");
    int calls = 0;
    QList<QStringList> failures;
    QCoro::waitFor(DownloadUtil::toDirectDownload(
        {url(kChinese), unrequestable, url(kMath)}, {kChinese, QStringLiteral("讲义.pdf"), kMath},
        [&](const QString&, const QStringList&) { ++calls; }, {},
        [&](const QStringList& names) { failures.append(names); }));
    EXPECT_EQ(calls, 0);
    // One call with both failed names, in the order they were given; the document that could be
    // fetched is not named.
    EXPECT_EQ(failures, QList<QStringList>{(QStringList{QStringLiteral("讲义.pdf"), kMath})});
    EXPECT_EQ(requestsFor(kMath), 6);

    failures.clear();
    QCoro::waitFor(DownloadUtil::toDirectDownload(
        {url(kChinese)}, {kChinese}, [&](const QString&, const QStringList&) { ++calls; }, {},
        [&](const QStringList& names) { failures.append(names); }));
    // The first batch left calls at 0, so this 1 comes from the second batch alone.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(failures.isEmpty());
}

// An empty list doesn't count as a batch that succeeded.
TEST_F(DownloadUtilTest, NoDocumentsCallNothingBack) { EXPECT_EQ(download({}, {}).calls, 0); }

TEST_F(DownloadUtilTest, NonWebUrlsAreRefused) {
    const Collected got = download({url(kChinese), QStringLiteral("file:///etc/hostname")}, {kChinese, QStringLiteral("x.pdf")});
    EXPECT_EQ(got.calls, 0);
    EXPECT_FALSE(QFile::exists(QDir(cache).filePath(QStringLiteral("x.pdf"))));
}

TEST_F(DownloadUtilTest, HostileNamesStayInsideTheCacheFolder) {
    // The same served file is requested under a parent path, a drive path, a device name, a name
    // with control characters, one name twice, and the name reserved for the merged document. Each
    // must get a path of its own directly in the cache folder.
    const QStringList names = {QStringLiteral("../escape.pdf"), QStringLiteral("C:\\x.pdf"), QStringLiteral("CON"),
                               QStringLiteral("a\tb\x01.pdf"), kChinese, kChinese, DownloadUtil::kMergedFileName};
    QStringList urls;
    for (qsizetype i = 0; i < names.size(); ++i) urls.append(url(kChinese));
    const Collected got = download(urls, names);
    ASSERT_EQ(got.calls, 1);
    ASSERT_EQ(got.paths.size(), names.size());
    // A set drops duplicates, so equal sizes prove that no two documents share a file.
    EXPECT_EQ(QSet<QString>(got.paths.begin(), got.paths.end()).size(), names.size());
    for (const QString& path : got.paths) {
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(cache).absoluteFilePath()) << path.toStdString();
        EXPECT_EQ(contents(path), served(kChinese)) << path.toStdString();
    }
    EXPECT_FALSE(QFile::exists(QFileInfo(cache).absolutePath() + QStringLiteral("/escape.pdf")));
    // kMergedFileName is reserved: even a document given exactly that name is stored under
    // another.
    EXPECT_FALSE(QFile::exists(QDir(cache).filePath(DownloadUtil::kMergedFileName)));
    EXPECT_EQ(QFileInfo(got.paths[4]).fileName(), kChinese);
    EXPECT_EQ(QFileInfo(got.paths[5]).fileName(), QStringLiteral("语文练习 (2).pdf"));
}

struct NameCase {
    QString given;
    QString local;
};

TEST(FileNamesTest, GivenNamesBecomePlainLocalNames) {
    // Separators, control characters and characters that Windows forbids each become one
    // underscore, so the colon and backslash of 'C:\x' give 'C__x'. Device names get a leading
    // underscore whatever their letter case, with or without an extension, while 'console.pdf'
    // only begins like one and stays. Trailing dots and blanks are cut; '..' and the empty name
    // would leave nothing and become '_'.
    const NameCase cases[] = {
        {QStringLiteral("第1份Brellin学案.pdf"), QStringLiteral("第1份Brellin学案.pdf")},
        {QStringLiteral("../escape.pdf"), QStringLiteral(".._escape.pdf")},
        {QStringLiteral(".."), QStringLiteral("_")},
        {QStringLiteral(""), QStringLiteral("_")},
        {QStringLiteral("C:\\x"), QStringLiteral("C__x")},
        {QStringLiteral("/etc/passwd"), QStringLiteral("_etc_passwd")},
        {QStringLiteral("CON"), QStringLiteral("_CON")},
        {QStringLiteral("nul.pdf"), QStringLiteral("_nul.pdf")},
        {QStringLiteral("Com1.txt"), QStringLiteral("_Com1.txt")},
        {QStringLiteral("console.pdf"), QStringLiteral("console.pdf")},
        {QStringLiteral("a\nb\x7f.pdf"), QStringLiteral("a_b_.pdf")},
        {QStringLiteral("trailing. . "), QStringLiteral("trailing")},
        {QStringLiteral("a<b>|c?*\".pdf"), QStringLiteral("a_b__c___.pdf")},
    };
    for (const auto& c : cases) EXPECT_EQ(file_names::safeFileName(c.given), c.local) << c.given.toStdString();
}

TEST(FileNamesTest, RepeatedNamesGetTheirOwnLocalNames) {
    // Names given to the constructor count as taken from the start, so the merged document's name
    // gets ' (2)' on its first take below.
    file_names::LocalNames names({QStringLiteral("合并后文档.pdf")});
    EXPECT_EQ(names.take(QStringLiteral("a.pdf")), QStringLiteral("a.pdf"));
    // Names that differ only in case collide, as they would on a Windows disk. The given spelling
    // is kept, the number goes before the extension, and the next take counts on to 3.
    EXPECT_EQ(names.take(QStringLiteral("A.PDF")), QStringLiteral("A (2).PDF"));
    EXPECT_EQ(names.take(QStringLiteral("a.pdf")), QStringLiteral("a (3).pdf"));
    EXPECT_EQ(names.take(QStringLiteral("a/pdf")), QStringLiteral("a_pdf"));
    EXPECT_EQ(names.take(QStringLiteral("合并后文档.pdf")), QStringLiteral("合并后文档 (2).pdf"));
    EXPECT_EQ(names.take(QStringLiteral("noext")), QStringLiteral("noext"));
    EXPECT_EQ(names.take(QStringLiteral("noext")), QStringLiteral("noext (2)"));
}

TEST(FileNamesTest, PathsOutsideTheFolderAreRefused) {
    QTemporaryDir dir;
    // An accepted name yields the full path; a refusal is an empty result that tests false.
    EXPECT_EQ(file_names::pathInside(dir.path(), QStringLiteral("a.pdf")), QDir(dir.path()).filePath(QStringLiteral("a.pdf")));
    EXPECT_FALSE(file_names::pathInside(dir.path(), QStringLiteral("../a.pdf")));
    EXPECT_FALSE(file_names::pathInside(dir.path(), QStringLiteral("sub/a.pdf")));
    EXPECT_FALSE(file_names::pathInside(dir.path(), QStringLiteral("/tmp/a.pdf")));
    EXPECT_FALSE(file_names::pathInside(dir.path(), QStringLiteral("..")));
    // Even a plain name is refused when it is a symbolic link, here to /tmp, since writing to it
    // would end up outside the folder.
    ASSERT_TRUE(QFile::link(QStringLiteral("/tmp"), QDir(dir.path()).filePath(QStringLiteral("link.pdf"))));
    EXPECT_FALSE(file_names::pathInside(dir.path(), QStringLiteral("link.pdf")));
}

// Records what it is asked to open and starts nothing. A test sets can to false to act as a shell
// that can't open the folder.
class RecordingLauncher : public UrlLauncher {
public:
    bool can = true;
    QList<QUrl> launched;
    bool canLaunch(const QUrl&) const override { return can; }
    bool launch(const QUrl& url) override {
        launched.append(url);
        return true;
    }
    bool launchInstaller(const QUrl& url) override {
        ADD_FAILURE() << "no installer is run here: " << url.toString().toStdString();
        return false;
    }
};

TEST(OpenWindowsDiskTest, OpensTheFolderWhenTheShellCan) {
    FakeHost host;
    RecordingLauncher launcher;
    // openWindowsDisk takes no launcher argument, so the recording one is registered with the host
    // under the plugin's name.
    host.addPlugin(plugin_names::kUrlLauncher, &launcher);
    EXPECT_TRUE(DownloadUtil::openWindowsDisk(QStringLiteral("\\tmp\\print jobs")));
    ASSERT_EQ(launcher.launched.size(), 1);
    EXPECT_EQ(launcher.launched[0], QUrl::fromLocalFile(QStringLiteral("/tmp/print jobs")));
    launcher.can = false;
    EXPECT_FALSE(DownloadUtil::openWindowsDisk(QStringLiteral("\\tmp")));
    // With canLaunch answering false, launch isn't tried and the count stays at 1.
    EXPECT_EQ(launcher.launched.size(), 1);
}

TEST_F(DownloadUtilTest, EachJobDownloadsIntoItsOwnFolderAndDeletesOnlyThat) {
    const PrintJobFolder first = PrintJobFolder::create();
    const PrintJobFolder second = PrintJobFolder::create();
    ASSERT_FALSE(first.isNull());
    EXPECT_NE(first.path(), second.path());
    EXPECT_EQ(QFileInfo(first.mergedPath()).fileName(), DownloadUtil::kMergedFileName);
    EXPECT_TRUE(first.path().startsWith(folderText())) << first.path().toStdString();

    QStringList paths[2];
    const PrintJobFolder jobs[2] = {first, second};
    // The last argument replaces the cache folder as the destination, so both jobs can store the
    // same document name without a collision or a number added.
    for (int i = 0; i < 2; ++i)
        QCoro::waitFor(DownloadUtil::toDirectDownload(
            {url(kChinese)}, {kChinese}, [&, i](const QString& folder, const QStringList& got) {
                EXPECT_EQ(folder, jobs[i].path());
                paths[i] = got;
            }, {}, {}, jobs[i].path()));
    ASSERT_EQ(paths[0], QStringList{first.path() + kChinese});
    ASSERT_EQ(paths[1], QStringList{second.path() + kChinese});
    // Empty files are enough here, as the checks below only ask which of them still exist.
    for (const PrintJobFolder& job : jobs) {
        QFile merged(job.mergedPath());
        ASSERT_TRUE(merged.open(QIODevice::WriteOnly));
    }
    // The same name as the jobs' document but in the cache folder itself, to show that deletion
    // goes by folder and not by name.
    const QString beside = QDir(cache).filePath(kChinese);
    {
        QFile f(beside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QWidget context;
    deleteExitFile(&context, first);
    EXPECT_FALSE(QFile::exists(first.mergedPath()));
    EXPECT_FALSE(QFileInfo::exists(first.path()));
    EXPECT_TRUE(QFile::exists(second.mergedPath()));
    EXPECT_TRUE(QFile::exists(paths[1][0]));
    EXPECT_TRUE(QFile::exists(beside));
    deleteExitFile(&context, first);  // nothing there: nothing happens
    // A null job names no folder, and deleting it must not reach the cache folder, where the
    // second job's files still are.
    deleteExitFile(&context, PrintJobFolder());
    EXPECT_TRUE(QFile::exists(second.mergedPath()));
}

}
