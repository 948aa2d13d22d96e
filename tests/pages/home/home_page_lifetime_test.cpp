/*
 * Presses the navigation rail of a drawn home window and checks what lives and dies as pages
 * change. A press goes to the rail, the controller changes position, and the page area builds the
 * new page while the old one is destroyed with its dialogs. Three things are compared throughout:
 * widgets alive in the window, controllers in the registry, and requests sent, which show how
 * often a page loaded. Some controllers, such as those of the store and staff pages, outlive their
 * page, while those of the members and arrange-course pages do not.
 */
#include "home_fixture.h"

#include "common/assets.h"
#include "common/widget/overlay_layer.h"
#include "common/widget/tap_area.h"
#include "pages/arrange_course/arrange_course_controller.h"
#include "pages/arrange_course/arrange_course_page.h"
#include "pages/arrange_course/arrange_course_row.h"
#include "pages/employees/employee_controller.h"
#include "pages/employees/employee_form.h"
#include "pages/employees/employees_page.h"
#include "pages/home/home_nav_rail.h"
#include "pages/home/home_page.h"
#include "pages/home/home_page_area.h"
#include "pages/members/dialog/member_info_dialog.h"
#include "pages/members/members_controller.h"
#include "pages/members/members_page.h"
#include "pages/members/members_page_style.h"
#include "pages/members/members_table_row.h"
#include "pages/members/provider/member_dialog_manager.h"
#include "pages/store/add_lesson_preparation_account_dialog.h"
#include "pages/store/store_controller.h"
#include "pages/store/store_page.h"
#include "support/test_paths.h"

#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

using Json = ServiceDouble::Json;

namespace {

// The home window as a user meets it, switching pages by the rail: only the
// shown page is built, and what a page opened goes with it.
class HomePageLifetimeTest : public HomeWindowBase {
protected:
    // Gives null when the page shown is of another kind, so a non-null result also proves which
    // page is up.
    template <typename Page>
    Page* shown() const {
        return qobject_cast<Page*>(page->pageArea()->shownPage());
    }
    // Page overlays over the page area that are still shown (their dimmed regions).
    QList<QWidget*> shownScrims() const {
        // The search goes through the whole window and finds hidden regions too, hence the
        // visibility check.
        QList<QWidget*> out;
        for (QWidget* w : host.view->findChildren<QWidget*>(QStringLiteral("PageOverlayScrim")))
            if (w->isVisible()) out.append(w);
        return out;
    }
    // Counts hidden widgets as well, so zero means destroyed and not just out of sight.
    template <typename T>
    int alive() const {
        return int(host.view->findChildren<T*>().size());
    }
};
}

TEST_F(HomePageLifetimeTest, TheStoreDialogGoesWithItsPageAndTheStorePageLoadsOnceEachTimeItShows) {
    show();
    EXPECT_EQ(sent("storeDetails"), 0) << "the store page is not the first";
    // tapRail() takes a menu id, not a position: 6 is the store page, 2 the members, 5 the staff
    // and 4 the arrange-course page.
    tapRail(6);
    QPointer<StorePage> store = shown<StorePage>();
    ASSERT_TRUE(store);
    EXPECT_EQ(sent("storeDetails"), 1);
    EXPECT_EQ(store->storeName(), "Brellin书房·杭州滨江店");
    QPointer<StoreController> controller = store->controller();
    ASSERT_EQ(registry().find<StoreController>(), controller.data());

    tapOn(store->addTile()->findChild<TapArea*>());
    ASSERT_EQ(alive<AddLessonPreparationAccountDialog>(), 1);
    ASSERT_EQ(shownScrims().size(), 1);
    EXPECT_TRUE(controller->accountDialogEntry.mounted());

    // The rail is pressed with the dialog still open. The press lands on the topmost widget at
    // that spot, so this works as long as the dimmed region leaves the rail uncovered.
    tapRail(2);
    EXPECT_TRUE(shown<MembersPage>());
    EXPECT_EQ(alive<AddLessonPreparationAccountDialog>(), 0);
    EXPECT_TRUE(shownScrims().isEmpty());
    EXPECT_FALSE(store);
    EXPECT_EQ(alive<StorePage>(), 0);
    // The store's controller outlives its page; its dialog does not.
    EXPECT_TRUE(controller);
    EXPECT_EQ(registry().find<StoreController>(), controller.data());
    EXPECT_FALSE(controller->accountDialogEntry.mounted());

    tapRail(6);
    ASSERT_TRUE(shown<StorePage>());
    EXPECT_EQ(shown<StorePage>()->controller(), controller.data());
    // The surviving controller does not serve its old data without asking: one request for the
    // first showing plus one for this makes two.
    EXPECT_EQ(sent("storeDetails"), 2) << "one load for the new showing";
    EXPECT_EQ(shown<StorePage>()->storeName(), "Brellin书房·杭州滨江店");
    EXPECT_EQ(alive<AddLessonPreparationAccountDialog>(), 0);
    EXPECT_FALSE(shown<StorePage>()->controller()->accountDialogEntry.mounted());
    EXPECT_TRUE(shownScrims().isEmpty());
}

// Id 6 is in each menu, but the store may load only where it comes first: {6, 2, 5} expects one
// request, {2, 6} none.
TEST_F(HomePageLifetimeTest, HomeStartLoadsTheStoreOnlyWhenItsPageIsTheFirst) {
    struct Case {
        std::initializer_list<int> ids;
        int storeLoads;
    };
    for (const Case& c : {Case{{1, 2, 5, 6}, 0}, Case{{2, 6}, 0}, Case{{6, 2, 5}, 1}}) {
        service->reset();
        service->script("menusList", withEntry(menuOfPages(c.ids)));
        show();
        const bool storeFirst = *c.ids.begin() == 6;
        EXPECT_EQ(sent("storeDetails"), c.storeLoads) << "first id " << *c.ids.begin();
        EXPECT_EQ(registry().isRegistered<StoreController>(), storeFirst);
        EXPECT_EQ(alive<StorePage>(), storeFirst ? 1 : 0);
        // Only the shown page is built: the first, of its own kind.
        const int first = *c.ids.begin();
        EXPECT_EQ(alive<MembersPage>(), first == 2 ? 1 : 0);
        EXPECT_EQ(alive<EmployeesPage>(), 0);
        EXPECT_EQ(page->pageArea()->shownPosition(), 0);
        // The next round adds a new page to the same view, so this one goes first, ahead of the
        // registry that holds its controller. Deleting through the QPointer also leaves it null,
        // so TearDown() does not delete twice.
        delete page;
        // Lets the next round's registration check start from an empty registry.
        registry().clear();
        settle();
    }
}

TEST_F(HomePageLifetimeTest, MemberDialogsCloseWhenTheMembersPageIsLeft) {
    show();
    tapRail(2);
    auto* members = shown<MembersPage>();
    ASSERT_TRUE(members);
    EXPECT_EQ(sent("memberList"), 1) << "the showing that built the page loads it once";
    // first() below needs at least one row.
    ASSERT_FALSE(members->rows().isEmpty());
    tapOn(members->rows().first()->cell(MembersStyle::kRecord));
    waitIdle();
    ASSERT_EQ(alive<MemberInfoDialog>(), 1);
    ASSERT_FALSE(shownScrims().isEmpty());

    tapRail(5);
    EXPECT_TRUE(shown<EmployeesPage>());
    EXPECT_EQ(alive<MemberInfoDialog>(), 0);
    EXPECT_TRUE(shownScrims().isEmpty());
    // The manager is a singleton and outlives the page, so its entries have to be gone as well as
    // the widgets.
    EXPECT_TRUE(MemberDialogManager::instance().dialogEntries().isEmpty());
    EXPECT_FALSE(registry().isRegistered<MembersController>());
    // The staff page's controller is the home window's and stays.
    EXPECT_TRUE(registry().isRegistered<EmployeeController>());

    tapRail(2);
    EXPECT_EQ(sent("memberList"), 2);
    EXPECT_EQ(alive<MemberInfoDialog>(), 0);
}

// Whether the panel is open is held by the controller, which stays; the typed text is held by the
// form, which goes with the page. So the panel comes back open with an empty name. The staff list
// is requested at start and at each of the two showings, three times in all.
TEST_F(HomePageLifetimeTest, TheStaffPanelStaysOpenButItsFormStartsAfreshOnReturn) {
    show();
    EXPECT_EQ(sent("staffList"), 1) << "the kept controller loads once at start";
    tapRail(5);
    QPointer<EmployeesPage> staff = shown<EmployeesPage>();
    ASSERT_TRUE(staff);
    EXPECT_EQ(sent("staffList"), 2) << "showing the page reloads the kept controller, once";
    EmployeeController* controller = staff->controller();
    EXPECT_EQ(controller, registry().find<EmployeeController>());
    tapOn(staff->addButton());
    ASSERT_TRUE(staff->form());
    QLineEdit* name = staff->form()->nameInput();
    ASSERT_TRUE(name);
    name->setFocus();
    QTest::keyClicks(name, "Lily");
    EXPECT_EQ(name->text(), "Lily");

    // Leaves while the name field still has focus and unsaved text, the state that must not come
    // back.
    tapRail(6);
    EXPECT_FALSE(staff) << "the page and its dimmed layer are gone";
    EXPECT_EQ(alive<EmployeesPage>(), 0);
    // The same object as before, not a new one of the same type.
    EXPECT_EQ(registry().find<EmployeeController>(), controller);

    tapRail(5);
    ASSERT_TRUE(shown<EmployeesPage>());
    EXPECT_EQ(shown<EmployeesPage>()->controller(), controller);
    EXPECT_TRUE(controller->isAddSidebarOpen());
    EmployeeForm* form = shown<EmployeesPage>()->form();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->nameInput()->text(), "");
    EXPECT_TRUE(shown<EmployeesPage>()->scrim()->isVisible());
    EXPECT_EQ(sent("staffList"), 3);
}

// Reloading empties the page list at once, so the page must be gone before any reply arrives.
TEST_F(HomePageLifetimeTest, AMenuReloadDisposesThePageShownAtOnce) {
    show();
    tapRail(6);
    QPointer<StorePage> store = shown<StorePage>();
    ASSERT_TRUE(store);
    tapOn(store->addTile()->findChild<TapArea*>());
    ASSERT_EQ(alive<AddLessonPreparationAccountDialog>(), 1);

    home->refreshData();
    // Checked straight after the call, with no event processing in between; the dialog and its
    // dimmed region are checked after settle().
    EXPECT_FALSE(store);
    EXPECT_EQ(page->pageArea()->currentWidget(), page->pageArea()->blankPage());
    settle();
    EXPECT_EQ(alive<AddLessonPreparationAccountDialog>(), 0);
    EXPECT_TRUE(shownScrims().isEmpty());

    // The staff page built from the menu reply requests its own list, so a second wait follows the
    // first.
    waitIdle();
    waitIdle();
    // The reload ends on the staff page, the only page built.
    EXPECT_TRUE(shown<EmployeesPage>());
    EXPECT_EQ(page->pageArea()->shownPosition(), home->positionOfMenuId(5));
    EXPECT_EQ(alive<StorePage>(), 0);
    // Still the one load from the tap: the reload did not build the store page again on its way to
    // the staff page.
    EXPECT_EQ(sent("storeDetails"), 1);
}

TEST_F(HomePageLifetimeTest, TheArrangeCoursePageStartsAfreshOnEachReturn) {
    show();
    tapRail(4);
    // Used together with the request count: the count alone is reached on sending, before the rows
    // have arrived.
    const auto listsIdle = [] { return !agent().isInFlight(QStringLiteral("memberScheduleList")); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent("memberScheduleList") == 1 && listsIdle(); }, 5000));
    settle();
    auto* arrange = shown<ArrangeCoursePage>();
    ASSERT_TRUE(arrange);
    ASSERT_FALSE(arrange->rows().isEmpty());
    // Leaves a choice and a second request behind, so that the return below has something to
    // forget.
    arrange->controller()->onSelectState(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent("memberScheduleList") == 2 && listsIdle(); }, 5000));
    settle();
    tapOn(arrange->rows().first()->cell(ArrangeCourseStyle::kPayTime));
    waitIdle();
    ASSERT_EQ(alive<MemberInfoDialog>(), 1);

    tapRail(2);
    EXPECT_EQ(alive<MemberInfoDialog>(), 0);
    EXPECT_TRUE(MemberDialogManager::instance().dialogEntries().isEmpty());
    EXPECT_FALSE(registry().isRegistered<ArrangeCourseController>());

    tapRail(4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent("memberScheduleList") == 3 && listsIdle(); }, 5000));
    settle();
    // The body is compared as text, so a key left over from the earlier choice would fail the test
    // just as a wrong value would.
    EXPECT_EQ(service->requestsFor("memberScheduleList").last().param.dump(),
              R"({"order":"DESC","schedule":0,"page":1})");
    ASSERT_TRUE(shown<ArrangeCoursePage>());
    // The choice lived in the controller destroyed with the page; the new one starts at -1.
    EXPECT_EQ(shown<ArrangeCoursePage>()->controller()->stateIndex, -1);
}
