#include "update_fixture.h"

#include "common/widget/custom_toast.h"

#include <QFileInfo>

namespace {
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
    QTest::qWait(50);
    EXPECT_EQ(service->requestsFor("checkNewVersion")[0].param, (ServiceDouble::Json{{"app_version", "1.1.1"}}));
    EXPECT_FALSE(update->hasNewVersion());
    ASSERT_TRUE(update->updateTimer);
    EXPECT_TRUE(update->updateTimer->isActive());
    EXPECT_EQ(update->updateTimer->interval(), HomeUpdate::kCheckIntervalMs);
}

TEST_F(UpdateTest, AnErrorReplyChangesNothing) {
    ServiceDouble::Scripted failure;
    failure.entry = ServiceDouble::Json{{"errno", 5}, {"errMsg", "服务繁忙"}};
    service->script("checkNewVersion", failure);
    offerUpdate();
    update->startTimer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->requestsFor("checkNewVersion").size() == 1; }, 5000));
    QTest::qWait(100);
    EXPECT_FALSE(update->hasNewVersion());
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
    EXPECT_EQ(update->installerDir, QDir::toNativeSeparators(temp.path() + "/updateVersion"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return update->downloadComplete(); }, 10000));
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
    service->scriptFile(kInstaller, {.failTimes = 2, .httpStatus = 503});
    offerUpdate();
    checkAndDownload();
    EXPECT_EQ(service->fileRequests().size(), 3);
    EXPECT_EQ(update->downloadProgress(), 1.0);
}

TEST_F(UpdateTest, ADownloadThatFailsForGoodNeverRunsTheInstaller) {
    service->scriptFile(kInstaller, {.failTimes = 100, .httpStatus = 500});
    offerUpdate();
    update->checkUpdate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->fileRequests().size() == 1 + HomeUpdate::kDownloadRetries; }, 10000));
    QTest::qWait(100);
    EXPECT_FALSE(update->downloadComplete());
    EXPECT_LT(update->downloadProgress(), 1.0);
    EXPECT_FALSE(QFileInfo::exists(update->installerPath()));
    update->installApk();
    QTest::qWait(HomeUpdate::kExitDelayMs + 100);
    EXPECT_TRUE(launcher.launched.isEmpty());
    EXPECT_FALSE(host.exitCode);
}

TEST_F(UpdateTest, ALinkUnderTheInstallersNameIsNotWrittenThrough) {
    const QString kept = temp.filePath(QStringLiteral("report.docx"));
    {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    ASSERT_TRUE(QDir(temp.path()).mkpath(QStringLiteral("updateVersion")));
    ASSERT_TRUE(QFile::link(kept, temp.filePath(QStringLiteral("updateVersion/")) + kInstaller));
    offerUpdate();
    update->checkUpdate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return update->hasNewVersion(); }, 5000));
    QTest::qWait(200);
    EXPECT_FALSE(update->downloadComplete());
    EXPECT_TRUE(service->fileRequests().isEmpty());
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "keep");
}

TEST_F(UpdateTest, RefusedInstallerUrlsAreNotFetched) {
    const std::string urls[] = {"http://download.example/manager2.0.1.exe", "file:///bin/sh", "ftp://x.example/a.exe"};
    for (const auto& url : urls) {
        service->script("checkNewVersion", offerWithUrl(url));
        auto fresh = std::make_unique<HomeUpdate>(nullptr, &agent(), &downloader);
        fresh->setTempFolder(temp.path());
        fresh->checkUpdate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return fresh->hasNewVersion(); }, 5000)) << url;
        QTest::qWait(100);
        EXPECT_FALSE(fresh->downloadComplete()) << url;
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
    EXPECT_FALSE(host.exitCode);
    EXPECT_FALSE(host.windowManager.calls.contains("minimize"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.exitCode.has_value(); }, 2000));
    EXPECT_EQ(*host.exitCode, 0);
    const QStringList& calls = host.windowManager.calls;
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls, (QStringList{"minimize", "destroy"}));
}

TEST_F(UpdateTest, InstallDoesNothingBeforeTheDownloadIsComplete) {
    offerUpdate();
    checkAndDownload();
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
    for (const Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        launcher.launchable = c.launchable;
        launcher.trusted = c.trusted;
        if (c.removeFile) QFile::remove(update->installerPath());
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
    host.view->show();
    testing::internal::CaptureStdout();
    update->installApk(host.view.get());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(launcher.handed.isEmpty());
    EXPECT_EQ(launcher.opened, QList<QUrl>{installerFolder()});
    EXPECT_TRUE(QFileInfo(launcher.opened.value(0).toLocalFile()).isDir());
    EXPECT_NE(out.find("left to be installed by hand"), std::string::npos) << out;
    EXPECT_NE(out.find(QDir::toNativeSeparators(installerFile().toLocalFile()).toStdString()), std::string::npos) << out;
    EXPECT_EQ(out.find("路径错误"), std::string::npos) << out;
    const auto toasts = host.view->findChildren<CustomToast*>();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0]->text(), HomeUpdate::kInstallByHand);
    EXPECT_EQ(toasts[0]->shownText(), HomeUpdate::kInstallByHand) << "the tip is cut";
    EXPECT_EQ(toasts[0]->kind(), CustomToast::Kind::tip);
    QTest::qWait(HomeUpdate::kExitDelayMs + 200);
    EXPECT_FALSE(host.exitCode);
    EXPECT_TRUE(host.windowManager.calls.isEmpty());
    // The file stays where it is for the user, and a second tap says the same.
    EXPECT_TRUE(QFileInfo(update->installerPath()).isFile());
    update->installApk(host.view.get());
    EXPECT_TRUE(launcher.handed.isEmpty());
    EXPECT_EQ(launcher.opened.size(), 2);
}

TEST_F(UpdateTest, WhereNothingChecksTheInstallerAnIncompleteDownloadOpensNothing) {
    launcher.checks = false;
    offerUpdate();
    checkAndDownload();
    QFile::remove(update->installerPath());
    testing::internal::CaptureStdout();
    update->installApk(host.view.get());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("路径错误"), std::string::npos);
    EXPECT_TRUE(launcher.handed.isEmpty());
    EXPECT_TRUE(launcher.opened.isEmpty());
    QTest::qWait(HomeUpdate::kExitDelayMs + 100);
    EXPECT_FALSE(host.exitCode);
}
