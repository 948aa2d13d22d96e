// The update flow with the host's own URL launcher of this platform, the
// desktop's file handler a stand-in that records what reaches it: on a
// platform that cannot check the installer's publisher, a completed
// download and a tap on "去更新" hand no installer to the desktop and the
// client stays.

#include "desktop_handler_stand_in.h"
#include "pages/home/update/update_fixture.h"
#include "pages/home/update_banner.h"
#include "plugins/url_launcher_plugin.h"

#include <QLayout>
#include <QPushButton>

namespace {
class InstallerHandoverTest : public UpdateTest {
protected:
    UrlLauncher* urlLauncher() override { return &plugin; }

    UrlLauncherPlugin plugin;
    DesktopHandlerStandIn desktop{QStringLiteral("file")};
};

#ifndef Q_OS_WIN
TEST_F(InstallerHandoverTest, ATapOnGoUpdateHandsNoInstallerToTheDesktopAndTheClientStays) {
    EXPECT_FALSE(plugin.checksInstallers());
    auto* banner = new UpdateBanner(*update);
    host.view->layout()->addWidget(banner);
    host.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
    offerUpdate();
    checkAndDownload();
    ASSERT_EQ(banner->button()->text(), "去更新");
    QTest::mouseClick(banner->button(), Qt::LeftButton);
    QTest::qWait(HomeUpdate::kExitDelayMs + 200);
    // Only the folder reached the desktop, which shows it and runs nothing.
    EXPECT_FALSE(desktop.handed.contains(installerFile()));
    EXPECT_EQ(desktop.handed, QList<QUrl>{installerFolder()});
    EXPECT_FALSE(host.exitCode);
    EXPECT_TRUE(host.windowManager.calls.isEmpty());
    EXPECT_TRUE(banner->isVisible());
}

TEST_F(InstallerHandoverTest, TheLauncherRunsNoInstallerWhateverItIsHanded) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("manager2.0.1.exe"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("MZ");
    file.close();
    EXPECT_FALSE(plugin.launchInstaller(QUrl::fromLocalFile(path)));
    EXPECT_TRUE(desktop.handed.isEmpty());
}
#endif
}  // namespace
