#pragma once
// A home window's update duty against the program's service double, with a
// fake host (recorded window calls and exit code) and a fake launcher.

#include "pages/home/home_update.h"
#include "platform/url_launcher.h"
#include "support/fake_host.h"
#include "support/page_test.h"
#include "tools/downloader/file_downloader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QUrl& url, std::ostream* os) { *os << url.toString().toStdString(); }

class FakeUrlLauncher : public UrlLauncher {
public:
    bool launchable = true;
    // Whether the platform checks an installer's signature (Windows does).
    bool checks = true;
    // Whether the platform trusts the installer's signature.
    bool trusted = true;
    // Every file handed to launchInstaller, and the installers started.
    QList<QUrl> handed;
    QList<QUrl> launched;
    // What was opened in the shell (a folder, a page): never an installer.
    QList<QUrl> opened;
    bool canLaunch(const QUrl&) const override { return launchable; }
    bool launch(const QUrl& url) override {
        opened << url;
        return launchable;
    }
    bool checksInstallers() const override { return checks; }
    bool launchInstaller(const QUrl& url) override {
        handed << url;
        if (checks && trusted) launched << url;
        return checks && trusted;
    }
};

inline const QString kInstaller = QStringLiteral("manager2.0.1.exe");

class UpdateTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        host.addPlugin(plugin_names::kUrlLauncher, urlLauncher());
        downloader.setRetryDelay(std::chrono::milliseconds(5));
        update = std::make_unique<HomeUpdate>(nullptr, &agent(), &downloader);
        update->setBaseFolder(temp.path());
    }
    void TearDown() override {
        update.reset();
        ServiceTest::TearDown();
    }

    // The launcher the host registers: the fake unless a test takes the host's own.
    virtual UrlLauncher* urlLauncher() { return &launcher; }
    void offerUpdate() { service->session().state["newVersion"] = true; }
    // Checks once and waits for the download to end.
    void checkAndDownload() {
        update->checkUpdate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return update->hasNewVersion(); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return update->downloadComplete(); }, 10000));
    }
    // The installer's folder and file as the launcher is handed them.
    QUrl installerFolder() const { return QUrl::fromLocalFile(QFileInfo(update->installerPath()).absolutePath()); }
    QUrl installerFile() const { return QUrl::fromLocalFile(QFileInfo(update->installerPath()).absoluteFilePath()); }
    static QByteArray served(const QString& name) {
        QFile f(ServiceDouble::defaultDataDir() + QStringLiteral("/files/") + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    FakeHost host;
    FakeUrlLauncher launcher;
    FileDownloader downloader;
    QTemporaryDir temp;
    std::unique_ptr<HomeUpdate> update;
};
