/*
 * Drives HomeUpdate from the version check through the download to the install, with a service
 * double answering the requests and a fake launcher and host recording what would have been
 * started or closed. A test first sets what the service will answer, then calls checkUpdate or
 * startTimer, and waits on the update's own fields or on the double's request log. Where something
 * must not happen, it waits a fixed time and then looks, since no event marks an absence. Tests
 * that need a clean state or another base folder build a second HomeUpdate on the fixture's agent
 * and downloader.
 */
#include "update_fixture.h"

#include "common/widget/custom_toast.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <functional>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Builds a complete offer of 2.0.1 whose download address the caller picks, so the address is the
// one thing that differs between two offers.
ServiceDouble::Scripted offerWithUrl(const std::string& url) {
    ServiceDouble::Scripted s;
    s.entry = ServiceDouble::Json{{"data",
                                   {{"update", true},
                                    {"info", {{"version", "Ver：2.0.1"}, {"download_url", url}, {"remind_word", "新"}}}}}};
    return s;
}
}

TEST_F(UpdateTest, NoUpdateKeepsTheTimerAndSendsTheClientVersion) {
    update->startTimer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->requestsFor("checkNewVersion").size() == 1; }, 5000));
    // The request is counted when the service gets it, which is before the client has the reply.
    // The pause lets the reply arrive, or the checks below would look at the state before it.
    QTest::qWait(50);
    EXPECT_EQ(service->requestsFor("checkNewVersion")[0].param, (ServiceDouble::Json{{"app_version", "1.1.1"}}));
    EXPECT_FALSE(update->hasNewVersion());
    // The timer is gone once an update is found, so its presence is asserted before it is
    // dereferenced.
    ASSERT_TRUE(update->updateTimer);
    EXPECT_TRUE(update->updateTimer->isActive());
    EXPECT_EQ(update->updateTimer->interval(), HomeUpdate::kCheckIntervalMs);
}

TEST_F(UpdateTest, AnErrorReplyChangesNothing) {
    ServiceDouble::Scripted failure;
    failure.entry = ServiceDouble::Json{{"errno", 5}, {"errMsg", "服务繁忙"}};
    // The scripted failure answers one request and is then used up. The offer set below it
    // therefore stays hidden from the first check and is found by the second.
    service->script("checkNewVersion", failure);
    offerUpdate();
    update->startTimer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->requestsFor("checkNewVersion").size() == 1; }, 5000));
    QTest::qWait(100);
    EXPECT_FALSE(update->hasNewVersion());
    // An error must leave the timer in place, as it is what brings the next check. The test calls
    // checkUpdate itself instead of waiting out the interval.
    EXPECT_TRUE(update->updateTimer);
    // The next tick asks again and finds the update.
    update->checkUpdate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return update->hasNewVersion(); }, 5000));
}

TEST_F(UpdateTest, AFoundUpdateStopsTheTimerAndDownloadsTheInstallerInFull) {
    offerUpdate();
    update->startTimer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return update->hasNewVersion(); }, 5000));
    EXPECT_FALSE(update->updateTimer);
    EXPECT_EQ(update->version(), "Ver：2.0.1");
    EXPECT_EQ(update->installerName, kInstaller);
    // The folder is the base folder plus updateVersion, with the platform's own separators all the
    // way through.
    EXPECT_EQ(update->installerDir, QDir::toNativeSeparators(temp.path() + "/updateVersion"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return update->downloadComplete(); }, 10000));
    // This is an exact comparison, so a finished download has to end on 1.0 itself and not on a
    // sum that comes close to it.
    EXPECT_EQ(update->downloadProgress(), 1.0);
    QFile file(update->installerPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), served(kInstaller));
    ASSERT_EQ(service->fileRequests().size(), 1);
    EXPECT_TRUE(service->fileRequests()[0].path.endsWith("?q=pizza"));
    EXPECT_EQ(service->fileRequests()[0].headers.value("myheader"), "value");
    // No further checks once an update is known.
    EXPECT_EQ(service->requestsFor("checkNewVersion").size(), 1);
}

TEST_F(UpdateTest, AFailedDownloadIsRetried) {
    // The first two requests get a 503 and the third gets the file, which makes the three requests
    // counted below. The fixture's retry delay of 5 ms keeps the wait short.
    service->scriptFile(kInstaller, {.failTimes = 2, .httpStatus = 503});
    offerUpdate();
    checkAndDownload();
    EXPECT_EQ(service->fileRequests().size(), 3);
    EXPECT_EQ(update->downloadProgress(), 1.0);
}

TEST_F(UpdateTest, ADownloadThatFailsForGoodNeverRunsTheInstaller) {
    // A hundred failures are far more than the client will try, so every attempt fails and the
    // retry limit is what ends the download.
    service->scriptFile(kInstaller, {.failTimes = 100, .httpStatus = 500});
    offerUpdate();
    update->checkUpdate();
    // One first attempt plus kDownloadRetries further ones.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->fileRequests().size() == 1 + HomeUpdate::kDownloadRetries; }, 10000));
    QTest::qWait(100);
    EXPECT_FALSE(update->downloadComplete());
    EXPECT_LT(update->downloadProgress(), 1.0);
    // Neither a partial file nor the body of an error reply may be left under the installer's
    // name.
    EXPECT_FALSE(QFileInfo::exists(update->installerPath()));
    update->installApk();
    // After a real install the client exits kExitDelayMs later. Checking sooner would pass even if
    // an exit were on its way.
    QTest::qWait(HomeUpdate::kExitDelayMs + 100);
    EXPECT_TRUE(launcher.launched.isEmpty());
    EXPECT_FALSE(host.exitCode);
}

TEST_F(UpdateTest, ALinkUnderTheInstallersNameIsNotWrittenThrough) {
    // This file stands for a document of the user's. Writing through the link would replace its
    // "keep" with the installer's bytes.
    const QString kept = temp.filePath(QStringLiteral("report.docx"));
    {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    ASSERT_TRUE(QDir(temp.path()).mkpath(QStringLiteral("updateVersion")));
    // The folder and the link are made before the check, so the download meets the link on its
    // first attempt.
    ASSERT_TRUE(QFile::link(kept, temp.filePath(QStringLiteral("updateVersion/")) + kInstaller));
    offerUpdate();
    update->checkUpdate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return update->hasNewVersion(); }, 5000));
    QTest::qWait(200);
    EXPECT_FALSE(update->downloadComplete());
    // The link is refused before anything is asked of the service. The update is still announced,
    // as hasNewVersion above shows.
    EXPECT_TRUE(service->fileRequests().isEmpty());
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "keep");
}

// The first attempt fails, and while the download waits for its retry a
// link appears under the installer's name: the retry refuses it.
TEST_F(UpdateTest, ALinkPlantedWhileTheDownloadWaitsToRetryIsNotWrittenThrough) {
    const QString kept = temp.filePath(QStringLiteral("report.docx"));
    {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    service->scriptFile(kInstaller, {.failTimes = 1, .httpStatus = 500});
    // The fixture's 5 ms would leave no time to act between two attempts. 300 ms leaves room to
    // plant the link after the first failure.
    downloader.setRetryDelay(std::chrono::milliseconds(300));
    offerUpdate();
    update->checkUpdate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->fileRequests().size() == 1; }, 5000));
    // QFile::link does not replace an existing file, so this also shows that the failed attempt
    // left nothing at the path.
    ASSERT_TRUE(QFile::link(kept, update->installerPath()));
    // Twice the retry delay, so the retry has come due by now. The count staying at 1 means that
    // it stopped at the link before sending a request.
    QTest::qWait(600);
    EXPECT_EQ(service->fileRequests().size(), 1);
    EXPECT_FALSE(update->downloadComplete());
    EXPECT_LT(update->downloadProgress(), 1.0);
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "keep");
}

TEST_F(UpdateTest, RefusedInstallerUrlsAreNotFetched) {
    // Plain http to a host that is not the local machine, a local program, and a scheme other than
    // http or https.
    const std::string urls[] = {"http://download.example/manager2.0.1.exe", "file:///bin/sh", "ftp://x.example/a.exe"};
    for (const auto& url : urls) {
        service->script("checkNewVersion", offerWithUrl(url));
        // Each address gets its own HomeUpdate, because one that already knows of an update would
        // satisfy the wait below before the new reply was handled.
        auto fresh = std::make_unique<HomeUpdate>(nullptr, &agent(), &downloader);
        fresh->setBaseFolder(temp.path());
        fresh->checkUpdate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return fresh->hasNewVersion(); }, 5000)) << url;
        QTest::qWait(100);
        EXPECT_FALSE(fresh->downloadComplete()) << url;
        // Exactly 0.0 means that the download did not begin, which is more than saying it did not
        // finish.
        EXPECT_EQ(fresh->downloadProgress(), 0.0) << url;
    }
    EXPECT_TRUE(service->fileRequests().isEmpty());
}

TEST_F(UpdateTest, InstallRunsTheFileThenEndsTheClient) {
    offerUpdate();
    checkAndDownload();
    update->installApk();
    // The second press of a double click on the button.
    update->installApk();
    ASSERT_EQ(launcher.launched.size(), 1);
    EXPECT_EQ(launcher.launched[0], installerFile());
    EXPECT_TRUE(launcher.launched[0].isLocalFile());
    EXPECT_TRUE(launcher.opened.isEmpty());
    // Launching and leaving are separate steps: right after the launch the client is still open
    // and its window untouched. Both changes come after the exit delay.
    EXPECT_FALSE(host.exitCode);
    EXPECT_FALSE(host.windowManager.calls.contains("minimize"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.exitCode.has_value(); }, 2000));
    EXPECT_EQ(*host.exitCode, 0);
    const QStringList& calls = host.windowManager.calls;
    ASSERT_EQ(calls.size(), 2);
    // The window is minimized first and destroyed second, and each happens once although install
    // was pressed twice.
    EXPECT_EQ(calls, (QStringList{"minimize", "destroy"}));
}

TEST_F(UpdateTest, InstallDoesNothingBeforeTheDownloadIsComplete) {
    offerUpdate();
    checkAndDownload();
    // The whole file is on disk at this point, so the progress value alone has to hold the install
    // back.
    update->downloadProgress = 0.456;
    update->installApk();
    QTest::qWait(HomeUpdate::kExitDelayMs + 100);
    EXPECT_TRUE(launcher.launched.isEmpty());
    EXPECT_FALSE(host.exitCode);
}

TEST_F(UpdateTest, AnInstallerThatCannotBeOpenedKeepsTheClientOpen) {
    offerUpdate();
    checkAndDownload();
    struct Case {
        bool launchable;
        bool trusted;
        bool removeFile;
    };
    // In turn: the platform cannot open the file, the signature is not trusted, the file is gone.
    // The removal comes last because the file is not put back. In the first case the fake's
    // launchInstaller would still accept the file, so an empty launched list shows that canLaunch
    // was heeded.
    for (const Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        launcher.launchable = c.launchable;
        launcher.trusted = c.trusted;
        if (c.removeFile) QFile::remove(update->installerPath());
        // Capturing starts and ends around the one call, so the message has to be printed before
        // installApk returns. Each case must print its own, which also shows that a failed press
        // does not block the next.
        testing::internal::CaptureStdout();
        update->installApk();
        EXPECT_NE(testing::internal::GetCapturedStdout().find("路径错误"), std::string::npos)
            << c.launchable << c.trusted << c.removeFile;
    }
    QTest::qWait(HomeUpdate::kExitDelayMs + 100);
    EXPECT_TRUE(launcher.launched.isEmpty());
    EXPECT_FALSE(host.exitCode);
    EXPECT_TRUE(host.windowManager.calls.isEmpty());
}

// Where nothing checks who made the installer (every platform but Windows),
// the completed download is not handed to the desktop, which might run it
// unchecked: the user is told to install it by hand, its folder is opened,
// the log says why, and the client stays.
TEST_F(UpdateTest, WhereNothingChecksTheInstallerItIsLeftToTheUserAndTheClientStays) {
    launcher.checks = false;
    offerUpdate();
    checkAndDownload();
    // The tip is laid out in this window, and the check of its shown text below depends on that
    // layout.
    host.view->show();
    testing::internal::CaptureStdout();
    update->installApk(host.view.get());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(launcher.handed.isEmpty());
    // The folder is opened and not the file: opening the file through the shell could run it.
    EXPECT_EQ(launcher.opened, QList<QUrl>{installerFolder()});
    EXPECT_TRUE(QFileInfo(launcher.opened.value(0).toLocalFile()).isDir());
    EXPECT_NE(out.find("left to be installed by hand"), std::string::npos) << out;
    EXPECT_NE(out.find(QDir::toNativeSeparators(installerFile().toLocalFile()).toStdString()), std::string::npos) << out;
    EXPECT_EQ(out.find("路径错误"), std::string::npos) << out;
    const auto toasts = host.view->findChildren<CustomToast*>();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0]->text(), HomeUpdate::kInstallByHand);
    // text() is the whole message and shownText() is what fits on the toast, so the two are equal
    // only if nothing was shortened.
    EXPECT_EQ(toasts[0]->shownText(), HomeUpdate::kInstallByHand) << "the tip is cut";
    EXPECT_EQ(toasts[0]->kind(), CustomToast::Kind::tip);
    QTest::qWait(HomeUpdate::kExitDelayMs + 200);
    EXPECT_FALSE(host.exitCode);
    EXPECT_TRUE(host.windowManager.calls.isEmpty());
    // The file stays where it is for the user, and a second tap says the same.
    EXPECT_TRUE(QFileInfo(update->installerPath()).isFile());
    update->installApk(host.view.get());
    EXPECT_TRUE(launcher.handed.isEmpty());
    // Unlike a launched installer, which a second press does not start again, the folder is opened
    // once for each tap.
    EXPECT_EQ(launcher.opened.size(), 2);
}

TEST_F(UpdateTest, WhereNothingChecksTheInstallerAnIncompleteDownloadOpensNothing) {
    launcher.checks = false;
    offerUpdate();
    checkAndDownload();
    // The download has already been counted as complete, so installApk has to look at the disk as
    // well. With no file there is nothing to install by hand, and the folder stays closed too.
    QFile::remove(update->installerPath());
    testing::internal::CaptureStdout();
    update->installApk(host.view.get());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("路径错误"), std::string::npos);
    EXPECT_TRUE(launcher.handed.isEmpty());
    EXPECT_TRUE(launcher.opened.isEmpty());
    QTest::qWait(HomeUpdate::kExitDelayMs + 100);
    EXPECT_FALSE(host.exitCode);
}

#ifndef Q_OS_WIN
// The temporary folder is shared by every user: the installer goes to the
// cache folder instead, into a folder of the user's alone.
TEST_F(UpdateTest, OutsideWindowsTheInstallerGoesToTheCacheFolder) {
    // Test mode moves the standard locations to test folders, which keeps the user's real cache
    // out of it. It must be on before the cache path is read and before HomeUpdate picks its
    // folder.
    QStandardPaths::setTestModeEnabled(true);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // No base folder is set here, so the default one is used.
    auto fresh = std::make_unique<HomeUpdate>(nullptr, &agent(), &downloader);
    offerUpdate();
    fresh->checkUpdate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fresh->downloadComplete(); }, 10000));
    EXPECT_EQ(fresh->installerDir, cache + QStringLiteral("/updateVersion"));
    EXPECT_FALSE(fresh->installerDir.startsWith(QDir::tempPath()));
    EXPECT_EQ(QFileInfo(fresh->installerPath()).size(), served(kInstaller).size());
    // The cache folder outlives the test, unlike a QTemporaryDir, so it is cleared by hand.
    QDir(fresh->installerDir).removeRecursively();
}

// What may stand at the installer folder's name before the download: only a
// folder of the user's own is used, and it is left open to the user alone.
TEST_F(UpdateTest, TheInstallerFolderIsTheUsersAlone) {
    struct Case {
        const char* what;
        // Puts something at the folder's name and returns false if that failed, so a broken setup
        // is not taken for a result.
        std::function<bool(const QString& folder, const QString& elsewhere)> plant;
        bool downloads;
        bool needsRoot = false;  // to make a folder for another user
    };
    const Case cases[] = {
        {"nothing", [](const QString&, const QString&) { return true; }, true},
        {"the user's own folder, open to all",
         [](const QString& f, const QString&) { return QDir().mkpath(f) && chmod(QFile::encodeName(f), 0777) == 0; }, true},
        {"a link to a folder of the user's",
         [](const QString& f, const QString& elsewhere) { return QFile::link(elsewhere, f); }, false},
        {"a folder another user made there first",
         [](const QString& f, const QString&) { return QDir().mkpath(f) && chown(QFile::encodeName(f), 65534, 65534) == 0; },
         false, true},
    };
    for (const Case& c : cases) {
        // Giving a folder to another user needs root. The loop moves on instead of skipping the
        // test, so the other cases still count.
        if (c.needsRoot && geteuid() != 0) {
            std::cout << "not root, so not checked: " << c.what << "\n";
            continue;
        }
        QTemporaryDir base, elsewhere;
        const QString folder = base.filePath(QStringLiteral("updateVersion"));
        ASSERT_TRUE(c.plant(folder, elsewhere.path())) << c.what;
        // The refused cases expect an empty request log, so the downloads of earlier cases must be
        // cleared. The offer is made after the reset so that it belongs to this case.
        service->reset();
        offerUpdate();
        auto fresh = std::make_unique<HomeUpdate>(nullptr, &agent(), &downloader);
        fresh->setBaseFolder(base.path());
        fresh->checkUpdate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return fresh->hasNewVersion(); }, 5000)) << c.what;
        if (c.downloads) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return fresh->downloadComplete(); }, 10000)) << c.what;
            struct stat st {};
            // lstat does not follow links, so a link to a folder would show up as a link and fail
            // the next check.
            ASSERT_EQ(lstat(QFile::encodeName(folder), &st), 0) << c.what;
            EXPECT_TRUE(S_ISDIR(st.st_mode)) << c.what;
            // All the permission bits are compared. The folder planted with 0777 must have been
            // narrowed to 0700, not just accepted as it was.
            EXPECT_EQ(st.st_mode & 07777, 0700u) << c.what;
            EXPECT_EQ(st.st_uid, geteuid()) << c.what;
        } else {
            QTest::qWait(200);
            EXPECT_FALSE(fresh->downloadComplete()) << c.what;
            EXPECT_TRUE(service->fileRequests().isEmpty()) << c.what;
            // For the planted link this looks at its target: nothing may have been written through
            // it.
            EXPECT_TRUE(QDir(elsewhere.path()).isEmpty()) << c.what;
            EXPECT_FALSE(QFileInfo::exists(folder + QLatin1Char('/') + kInstaller)) << c.what;
        }
    }
}
#endif

