/*
 * Shows the update banner in the host window and uses it and its dialog with real mouse clicks.
 * Most tests set the fields of HomeUpdate directly to hold the progress at a chosen value, while
 * those that install go through a real check and download. Banner and dialog both read the same
 * HomeUpdate, so a change to its fields has to appear in either one without a call to the widget.
 */
#include "update_fixture.h"

#include "common/widget/overlay_layer.h"
#include "common/widget/update_dialog/update_dialog.h"
#include "common/widget/update_dialog/update_progress_bar.h"
#include "pages/home/update_banner.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace {
class UpdateWidgetsTest : public UpdateTest {
protected:
    void SetUp() override {
        UpdateTest::SetUp();
        // The banner is built on the update object, so the base SetUp must have made that first.
        // Adding it to the layout hands its ownership to the host's view.
        banner = new UpdateBanner(*update);
        host.view->layout()->addWidget(banner);
        host.view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
    }
    // An update known, without its download.
    void knowUpdate(double progress) {
        // The version text is in place before the flag is raised, so whatever reacts to the flag
        // can already read it.
        update->updateInfo = Json{{"version", "Ver：2.0.1"}, {"download_url", ""}, {"remind_word", "修复了若干问题"}};
        update->hasNewVersion = true;
        update->downloadProgress = progress;
    }
    // Looked up afresh each time, since a tap creates the dialog and closing it deletes it. Null
    // means that there is none.
    UpdateDialog* dialog() const {
        const auto found = host.view->findChildren<UpdateDialog*>();
        return found.isEmpty() ? nullptr : found.first();
    }
    // The click goes to the banner at the middle of its version text, which keeps it off the
    // button, where a click means install.
    void tapBannerText() { QTest::mouseClick(banner, Qt::LeftButton, {}, banner->versionLabel()->geometry().center()); }

    UpdateBanner* banner = nullptr;
};
}

TEST_F(UpdateWidgetsTest, TheBannerShowsOnlyOnceAnUpdateIsKnown) {
    EXPECT_FALSE(banner->isVisible());
    knowUpdate(0.0);
    // No events are processed in between, so the banner has to follow the field at once.
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->versionLabel()->text(), "已有更新 版本：2.0.1");
    EXPECT_EQ(banner->size(), QSize(301, 36));
    EXPECT_EQ(banner->button()->size(), QSize(88, 24));
    update->downloadProgress = 0.456;
    screenshot::save(banner, QStringLiteral("update_banner"));
}

TEST_F(UpdateWidgetsTest, TheBannerButtonFollowsTheProgress) {
    const std::pair<double, const char*> cases[] = {{0.0, "下载中0%"}, {0.456, "下载中45%"}, {0.999, "下载中99%"}, {1.0, "去更新"}};
    knowUpdate(0.0);
    for (auto [progress, text] : cases) {
        update->downloadProgress = progress;
        EXPECT_EQ(banner->button()->text(), QString::fromUtf8(text)) << progress;
        // The label cuts to whole percent, but the bar gets the exact fraction.
        EXPECT_DOUBLE_EQ(banner->progressBar()->progress(), progress);
    }
}

TEST_F(UpdateWidgetsTest, TheBannerButtonDoesNothingWhileDownloading) {
    knowUpdate(0.456);
    QTest::mouseClick(banner->button(), Qt::LeftButton);
    QTest::qWait(HomeUpdate::kExitDelayMs + 100);
    EXPECT_TRUE(launcher.launched.isEmpty());
    EXPECT_TRUE(banner->isVisible());
    // A click on the button must not pass through to the banner either, where it would open the
    // dialog.
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(UpdateWidgetsTest, TheBannerButtonInstallsOnceDownloaded) {
    offerUpdate();
    checkAndDownload();
    ASSERT_EQ(banner->button()->text(), "去更新");
    QTest::mouseClick(banner->button(), Qt::LeftButton);
    EXPECT_EQ(launcher.launched.size(), 1);
    // An empty exit code does not equal 0, so this waits until the client has really ended.
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.exitCode == 0; }, 2000));
}

TEST_F(UpdateWidgetsTest, TappingTheBannerHidesItAndOpensTheDialog) {
    knowUpdate(0.456);
    tapBannerText();
    EXPECT_FALSE(update->showUpdateBanner());
    EXPECT_FALSE(banner->isVisible());
    UpdateDialog* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->size(), QSize(804, 445));
    EXPECT_EQ(d->tagLabel()->text(), "V2.0.1");
    EXPECT_EQ(d->remindLabel()->text(), "修复了若干问题");
    EXPECT_EQ(d->percentLabel()->text(), "已下载45% ");
    EXPECT_EQ(d->progressBar()->accessibleName(), "下载进度");
    // The accessible text keeps one decimal, 45.6%, while the visible label is cut to 45%.
    EXPECT_EQ(d->progressBar()->accessibleDescription(), "45.6%");
    screenshot::save(OverlayLayer::windowFor(banner), QStringLiteral("update_dialog"));
}

TEST_F(UpdateWidgetsTest, InstallNowDoesNothingBeforeTheDownloadIsComplete) {
    knowUpdate(0.456);
    tapBannerText();
    ASSERT_NE(dialog(), nullptr);
    QTest::mouseClick(dialog()->installButton(), Qt::LeftButton);
    QTest::qWait(HomeUpdate::kExitDelayMs + 100);
    EXPECT_TRUE(launcher.launched.isEmpty());
    EXPECT_FALSE(host.exitCode);
    // A press that comes too early also leaves the dialog open.
    EXPECT_NE(dialog(), nullptr);
}

TEST_F(UpdateWidgetsTest, BothWaysOutOfTheDialogShowTheBannerAgain) {
    for (const bool viaCloseIcon : {false, true}) {
        knowUpdate(0.456);
        tapBannerText();
        UpdateDialog* d = dialog();
        ASSERT_NE(d, nullptr);
        QPointer<UpdateDialog> watch(d);
        // The progress moves on while the banner is hidden. The dialog shows it at once, and the
        // banner must have caught up when it returns.
        update->downloadProgress = 0.7;
        EXPECT_EQ(d->percentLabel()->text(), "已下载70% ");
        QTest::mouseClick(viaCloseIcon ? d->closeButton() : d->laterButton(), Qt::LeftButton);
        EXPECT_TRUE(update->showUpdateBanner());
        EXPECT_TRUE(banner->isVisible());
        EXPECT_EQ(banner->button()->text(), "下载中70%");
        // The old dialog has to be deleted before the next round, because dialog() takes the first
        // one it finds and could return the old one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return watch.isNull(); }, 2000)) << viaCloseIcon;
    }
}

TEST_F(UpdateWidgetsTest, InstallNowRunsTheInstallerOnceDownloaded) {
    offerUpdate();
    checkAndDownload();
    tapBannerText();
    ASSERT_NE(dialog(), nullptr);
    QTest::mouseClick(dialog()->installButton(), Qt::LeftButton);
    ASSERT_EQ(launcher.launched.size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.exitCode.has_value(); }, 2000));
    EXPECT_EQ(*host.exitCode, 0);
    // The dialog's button must end the client in the same way as a direct installApk: minimize,
    // then destroy.
    EXPECT_EQ(host.windowManager.calls, (QStringList{"minimize", "destroy"}));
}
