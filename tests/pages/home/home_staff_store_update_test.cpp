/*
 * Drives the home window by clicks against a scripted service and checks what its staff, store and
 * update parts show and which requests they send. The fixture points the cache folder at a
 * temporary directory, opens the window for a chosen user and finds rail items and pages by menu
 * id. Request counts are the main evidence, so order matters: tap, wait for the call to be
 * answered, then compare.
 */
#include "home_fixture.h"

#include "common/assets.h"
#include "common/widget/update_dialog/update_dialog.h"
#include "pages/employees/employee_controller.h"
#include "pages/employees/employee_form.h"
#include "pages/employees/employee_row.h"
#include "pages/employees/employees_page.h"
#include "pages/employees/role_choice_box.h"
#include "pages/home/home_nav_rail.h"
#include "pages/home/home_page.h"
#include "pages/home/home_page_area.h"
#include "pages/home/home_top_bar.h"
#include "pages/home/update_banner.h"
#include "pages/store/store_controller.h"
#include "pages/store/store_page.h"
#include "support/test_paths.h"

#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

using Json = ServiceDouble::Json;

namespace {
// The home window with its own staff, store and update parts, as a user
// meets it: opened by the route, drawn in the host's view at the design size.
class HomePartsTest : public HomeWindowBase {
protected:
    void SetUp() override {
        HomeWindowBase::SetUp();
        // The installer folder goes under the cache folder.
        savedCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", temp.path().toUtf8());
    }
    // The variable goes back only after the base class has torn down, so work done there still
    // finds the temporary folder. One that was unset returns as empty, which QStandardPaths treats
    // the same way.
    void TearDown() override {
        HomeWindowBase::TearDown();
        qputenv("XDG_CACHE_HOME", savedCache);
    }
    void show(qint64 userId = 7) {
        HomeWindowBase::show(Json{{"id", userId}, {"name", "王丽"}, {"mobile", "13600001111"}, {"displayName", "王丽"}});
    }
    // Null when the menu has no such id, which shows as a negative position, and also when the
    // rail has no item there.
    HomeNavItem* railItemOf(qint64 menuId) const {
        const int position = home->positionOfMenuId(menuId);
        return position < 0 ? nullptr : page->rail()->items().value(position);
    }
    // The page of the menu id while it is the one shown (only that one is built).
    template <typename Page>
    Page* pageOf(qint64 menuId) const {
        // A null result covers three cases: the id is not in the menu, another page is in front,
        // or the page shown is of another type.
        const int position = home->positionOfMenuId(menuId);
        if (position < 0 || page->pageArea()->shownPosition() != position) return nullptr;
        return qobject_cast<Page*>(page->pageArea()->shownPage());
    }

    QTemporaryDir temp;
    QByteArray savedCache;
};
}

TEST_F(HomePartsTest, MenuIdsFiveAndSixShowTheStaffAndStorePagesAndReloadThemWhenShown) {
    show();
    // Neither page is built before it shows; the staff page's controller is
    // registered with the window and loads once at once.
    EXPECT_FALSE(pageOf<EmployeesPage>(5));
    EXPECT_FALSE(pageOf<StorePage>(6));
    ASSERT_TRUE(registry().find<EmployeeController>());
    EXPECT_EQ(sent("staffList"), 1);
    EXPECT_EQ(sent("storeDetails"), 0);

    tapOn(railItemOf(5));
    waitIdle("staffList");
    auto* staff = pageOf<EmployeesPage>(5);
    ASSERT_TRUE(staff);
    EXPECT_EQ(page->pageArea()->currentWidget(), staff);
    EXPECT_EQ(staff->controller(), registry().find<EmployeeController>());
    // One load came from the controller's registration and one from showing the page, hence 2; the
    // later visit to the store page must leave it there.
    EXPECT_EQ(sent("staffList"), 2);
    EXPECT_EQ(staff->rows().size(), 4);

    tapOn(railItemOf(6));
    waitIdle("storeDetails");
    ASSERT_TRUE(pageOf<StorePage>(6));
    EXPECT_EQ(page->pageArea()->currentWidget(), pageOf<StorePage>(6));
    EXPECT_EQ(sent("storeDetails"), 1);
    EXPECT_EQ(pageOf<StorePage>(6)->storeName(), "Brellin书房·杭州滨江店");
    EXPECT_EQ(sent("staffList"), 2);
}

TEST_F(HomePartsTest, ChangingTheSignedInUsersOwnRoleReloadsTheMenuAndReturnsToTheStaffPage) {
    // menuLoads counts the whole run: opening the window takes one load, and a second follows only
    // when user 11 saves a new role for row 0, which is that user. Saving 督导 as user 12, or 店长
    // again as user 11, stays at 1.
    struct Case {
        qint64 user;
        QString role;
        int menuLoads;
    };
    // Row 0 of the staff list is 王丽, id 11, 店长.
    for (const Case& c : {Case{11, "督导", 2}, Case{12, "督导", 1}, Case{11, "店长", 1}}) {
        service->reset();
        show(c.user);
        tapOn(railItemOf(5));
        waitIdle("staffList");
        auto* staff = pageOf<EmployeesPage>(5);
        ASSERT_TRUE(staff);
        ASSERT_FALSE(staff->rows().isEmpty());
        tapOn(staff->rows().front()->editLink());
        ASSERT_TRUE(staff->form());
        tapOn(staff->form()->roleBox());
        QMenu* menu = staff->form()->roleBox()->menu();
        ASSERT_TRUE(menu);
        // The menu is a window of its own, so it has to be on screen before a click at an action's
        // rectangle can reach it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        for (QAction* action : menu->actions())
            if (action->text() == c.role) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        settle();
        tapOn(staff->form()->saveButton());
        // The answer to the save sets off further requests, so the waits follow that order: the
        // update, then whatever is in flight, then the staff list.
        waitIdle("staffUpdate");
        waitIdle();
        waitIdle("staffList");
        EXPECT_EQ(sent("staffUpdate"), 1) << c.user;
        EXPECT_EQ(sent("menusList"), c.menuLoads) << c.user << " " << c.role.toStdString();
        // The staff page is the one shown, rebuilt or not.
        EXPECT_EQ(home->currentIndex(), home->positionOfMenuId(5));
        EXPECT_TRUE(qobject_cast<EmployeesPage*>(page->pageArea()->currentWidget()));
        delete page;
        registry().clear();
        settle();
    }
}

TEST_F(HomePartsTest, TheUpdateCheckStartsWithTheWindowAndItsBannerSitsInTheTopBar) {
    show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent("checkNewVersion") == 1; }, 5000));
    EXPECT_EQ(service->requestsFor("checkNewVersion")[0].param, (Json{{"app_version", "1.1.1"}}));
    auto* banner = qobject_cast<UpdateBanner*>(page->topBar()->updateBanner());
    ASSERT_TRUE(banner);
    waitIdle("checkNewVersion");
    EXPECT_FALSE(banner->isVisible());
    ASSERT_TRUE(home->update.updateTimer);

    // The next tick finds an update: the check stops and the installer comes down.
    service->session().state["newVersion"] = true;
    // Setting the interval of a running timer restarts it, so the next check comes after about 10
    // ms instead of the regular period.
    home->update.updateTimer->setInterval(10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return home->update.downloadComplete(); }, 10000));
    settle();
    EXPECT_FALSE(home->update.updateTimer);
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->versionLabel()->text(), "已有更新 版本：2.0.1");
    EXPECT_EQ(banner->button()->text(), "去更新");
    EXPECT_TRUE(home->update.installerPath().startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)))
        << home->update.installerPath().toStdString();

    // Opening the dialog hides the banner, and putting the update off brings it back, so the user
    // can still reach it.
    tapOn(banner->versionLabel());
    EXPECT_FALSE(banner->isVisible());
    auto dialogs = host.view->findChildren<UpdateDialog*>();
    ASSERT_EQ(dialogs.size(), 1);
    tapOn(dialogs.front()->laterButton());
    EXPECT_TRUE(banner->isVisible());
}
