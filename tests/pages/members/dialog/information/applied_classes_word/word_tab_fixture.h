#pragma once
// The word tab's tests: a record-tab host against the in-process double, a
// folder picker that answers with a temporary folder (or cancels), a shell
// that records the folders it is asked to open, and quick retries.

#include "../tab_fixture.h"
#include "pages/members/dialog/information/applied_classes_word/applied_classes_word_controller.h"
#include "platform/plugin_registry.h"
#include "platform/url_launcher.h"
#include "support/fake_host.h"
#include "tools/downloader/file_downloader.h"

#include <QDir>
#include <QTemporaryDir>

class RecordingShell : public UrlLauncher {
public:
    QList<QUrl> launched;
    bool canLaunch(const QUrl&) const override { return true; }
    bool launch(const QUrl& url) override {
        launched.append(url);
        return true;
    }
    bool launchInstaller(const QUrl&) override { return false; }
};

class WordTabTest : public TabTest {
protected:
    void SetUp() override {
        TabTest::SetUp();
        fakeHost = std::make_unique<FakeHost>();
        fakeHost->addPlugin(plugin_names::kUrlLauncher, &shell);
        FileDownloader::instance()->setRetryDelay(std::chrono::milliseconds(5));
        AppliedClassesWordController::setFolderPicker([this](QWidget*) -> std::optional<QString> {
            ++picks;
            if (cancelPick) return std::nullopt;
            return folder.path();
        });
    }
    void TearDown() override {
        waitIdle();
        AppliedClassesWordController::setFolderPicker({});
        TabTest::TearDown();
        fakeHost.reset();
    }
    QStringList filesInFolder() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // Every file of the batch arrived (or failed for good) and the shell was asked, if it was.
    bool waitForFiles(int count) {
        return QTest::qWaitFor([&] { return filesInFolder().size() >= count; }, 10000);
    }

    RecordingShell shell;
    std::unique_ptr<FakeHost> fakeHost;
    QTemporaryDir folder;
    int picks = 0;
    bool cancelPick = false;
};
