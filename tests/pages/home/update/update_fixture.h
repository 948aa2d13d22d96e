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
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class FakeUrlLauncher : public UrlLauncher {
public:
    bool launchable = true;
    // Whether the platform trusts the installer's signature.
    bool trusted = true;
    // The installers started.
    QList<QUrl> launched;
    bool canLaunch(const QUrl&) const override { return launchable; }
    bool launch(const QUrl& url) override {
        ADD_FAILURE() << "an installer must go through launchInstaller: " << url.toString().toStdString();
        return true;
    }
    bool launchInstaller(const QUrl& url) override {
        if (trusted) launched << url;
        return trusted;
    }
};

inline const QString kInstaller = QStringLiteral("manager2.0.1.exe");

class UpdateTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        host.addPlugin(plugin_names::kUrlLauncher, &launcher);
        downloader.setRetryDelay(std::chrono::milliseconds(5));
        update = std::make_unique<HomeUpdate>(nullptr, &agent(), &downloader);
        update->setTempFolder(temp.path());
    }
    void TearDown() override {
        update.reset();
        ServiceTest::TearDown();
    }

    void offerUpdate() { service->session().state["newVersion"] = true; }
    // Checks once and waits for the download to end.
    void checkAndDownload() {
        update->checkUpdate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return update->hasNewVersion(); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return update->downloadComplete(); }, 10000));
    }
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
