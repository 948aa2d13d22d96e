#pragma once
// The home window as a user meets it, against the in-process service
// double: the rail switches pages, the members page hosts the member
// dialog stack, and the page of the double-teacher menu entry can be told
// apart from the others by its position.

#include "common/assets.h"
#include "common/widget/overlay_layer.h"
#include "pages/home/home_fixture.h"
#include "pages/home/home_nav_rail.h"
#include "pages/home/home_page.h"
#include "pages/home/home_page_area.h"
#include "pages/home/home_page_table.h"
#include "pages/members/members_controller.h"
#include "pages/members/members_page.h"
#include "pages/members/provider/member_dialog_manager.h"
#include "support/test_paths.h"

#include <QLayout>
#include <QPointer>

class HomeWindowTest : public HomeTest {
protected:
    using DJson = ServiceDouble::Json;

    void SetUp() override {
        HomeTest::SetUp();
        Assets::setRoot(testPaths::dataDir());
    }
    void TearDown() override {
        MemberDialogManager::instance().dismissAllMemberDialog();
        delete page;
        HomeTest::TearDown();
        waitAll();
    }
    void show() {
        home = open();
        ASSERT_TRUE(home);
        page = new HomePage(home, host.view.get());
        host.view->layout()->addWidget(page);
        host.view->resize(1920, 1080);
        host.view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
        waitAll();
    }
    static void waitAll() {
        for (const char* f : {"staffList", "memberList", "memberGet", "checkNewVersion", "astClassList",
                              "memberEnrollList", "memberOrderList", "followUpGet"})
            EXPECT_TRUE(QTest::qWaitFor([f] { return !agent().isInFlight(QString::fromLatin1(f)); }, 5000)) << f;
        settle();
    }
    // A press where a user would press: on the topmost widget at the spot.
    void tapOn(QWidget* w) {
        ASSERT_TRUE(w);
        const QPoint at = w->mapTo(host.view.get(), w->rect().center());
        tapAt(at);
    }
    void tapAt(QPoint at) {
        QWidget* target = host.view->childAt(at);
        ASSERT_TRUE(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(host.view.get(), at));
        settle();
    }
    void tapRail(qint64 menuId) {
        const int position = home->positionOfMenuId(menuId);
        ASSERT_GE(position, 0) << menuId;
        tapOn(page->rail()->items().value(position));
        waitAll();
    }
    MembersPage* showMembers() {
        tapRail(HomePages::kMembersMenuId);
        return qobject_cast<MembersPage*>(page->pageArea()->shownPage());
    }
    int shownPosition() const { return page->pageArea()->shownPosition(); }
    int doubleTeacherPosition() const { return home->positionOfMenuId(HomePages::kDoubleTeacherMenuId); }

    // The dialog of that type open on top, or null.
    template <class T>
    T* shownDialog() const {
        T* found = nullptr;
        for (OverlayEntryWidget* entry : OverlayLayer::of(host.view.get())->entries())
            if (auto* dialog = entry->findChild<T*>(); dialog && !entry->isRemoved()) found = dialog;
        return found;
    }
    int requestCount() const { return int(sharedDouble().requests().size()); }

    HomeController* home = nullptr;
    QPointer<HomePage> page;
};
