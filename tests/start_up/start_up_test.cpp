/*
 * Covers what happens between launch and the first page: preparing the window, reading stored
 * preferences, scaling sizes to the window and opening the login route. The window tests run
 * against a fake that logs its calls, so the order of steps can be compared. ScreenUtil, the
 * router and the registry are shared by the whole process, so tests that change the scale or fill
 * the registry put them back at the end.
 */
#include "common/screen_util.h"
#include "my_app.h"
#include "core/state/controller_registry.h"
#include "core/state/router.h"
#include "pages/login/login_controller.h"
#include "pages/home/home_controller.h"
#include "routes/app_pages.h"
#include "support/fake_host.h"
#include "tools/storage_service.h"
#include "window_options.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(WindowPreparation, BringsTheWindowBackToNormalBeforeSizingIt) {
    FakeWindowManager wm;
    wm.fullScreen = true;
    wm.maximized = true;
    wm.minimized = true;
    bool ready = false;
    WindowOptions::prepare(wm, [&] {
        ready = true;
        wm.calls << "callback";
        WindowOptions::showPrepared(wm);
    });
    EXPECT_TRUE(ready);
    // Full screen, maximized and minimized states are left before the size is set, and the window
    // is shown only from the callback, once size, position and background are in place.
    EXPECT_EQ(wm.calls, (QStringList{
        "waitUntilReadyToShow", "setTitleBarStyle(hidden,nobuttons)", "setFullScreen(0)", "unmaximize",
        "restore", "setSize(1280x720)", "center", "setBackgroundColor(#00000000)", "callback",
        "show", "focus", "setResizable(1)", "setTitle(Brellin门店管理系统)"}));
}

TEST(WindowPreparation, ANormalWindowIsOnlySizedAndCentred) {
    FakeWindowManager wm;
    WindowOptions::prepare(wm, [] {});
    EXPECT_FALSE(wm.calls.contains("unmaximize"));
    EXPECT_FALSE(wm.calls.contains("restore"));
    EXPECT_TRUE(wm.calls.contains("setSize(1280x720)"));
}

TEST(Preferences, ValuesSurviveARestartAndAbsentKeysReadAsNone) {
    QTemporaryDir dir;
    const QString path = dir.filePath("manager.ini");
    {
        PreferenceStore store(path);
        EXPECT_EQ(store.getString(StorageService::kSelectPrinter), std::nullopt);
        store.setString(StorageService::kSelectPrinter, "打印机 A");
        store.setString(StorageService::kTermId, "12");
        // The write is visible at once, before it reached the disk.
        EXPECT_EQ(store.getString(StorageService::kTermId), "12");
    }
    // The first store is destroyed by now, so these values can only come from the file.
    PreferenceStore again(path);
    EXPECT_EQ(again.getString(StorageService::kSelectPrinter), "打印机 A");
    EXPECT_EQ(again.getString(StorageService::kTermId), "12");
    EXPECT_EQ(again.getString(StorageService::kEditionId), std::nullopt);
}

TEST(ScreenUnits, HalfTheDesignSizeHalvesEverySize) {
    ScreenUtil& su = ScreenUtil::instance();
    int changes = 0;
    QObject context;
    QObject::connect(&su, &ScreenUtil::changed, &context, [&] { ++changes; });
    // The design size is 1920x1080, so 960 / 1920 = 0.5 and 100 becomes 50.
    su.setWindowSize({960, 540});
    EXPECT_DOUBLE_EQ(su.w(100), 50);
    EXPECT_DOUBLE_EQ(su.h(100), 50);
    EXPECT_DOUBLE_EQ(su.sp(16), 8);
    su.setWindowSize({1920, 540});
    EXPECT_DOUBLE_EQ(su.w(100), 100);
    EXPECT_DOUBLE_EQ(su.h(100), 50);
    // With the width at factor 1 and the height at 0.5, r follows the smaller one: 10 * 0.5 = 5.
    EXPECT_DOUBLE_EQ(su.r(10), 5);
    EXPECT_EQ(changes, 2);
    su.setWindowSize({1920, 1080});
}

TEST(MyAppRoot, StartsOnTheLoginRouteWithItsControllerAndFollowsResizes) {
    FakeHost host;
    auto* app = new MyApp(host.view.get());
    host.view->layout()->addWidget(app);
    host.view->show();
    EXPECT_EQ(Router::instance().currentRoute(), AppPages::kLogin);
    EXPECT_NE(registry().find<LoginController>(), nullptr);
    EXPECT_EQ(registry().find<HomeController>(), nullptr);

    host.view->resize(960, 540);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(su::w(100), 50);

    // Replacing all routes must also drop the login controller, not just add the home one.
    Router::instance().offAllNamed(AppPages::kHome, Json{{"id", 1}});
    EXPECT_EQ(registry().find<LoginController>(), nullptr);
    EXPECT_NE(registry().find<HomeController>(), nullptr);
    delete app;
    registry().clear();
    // Later tests in this process expect factor 1.
    ScreenUtil::instance().setWindowSize({1920, 1080});
}

}
