/*
 * Drives the home controller through its route against a service double and checks the state it
 * publishes: menu, page list, shown position, store selector and print badge. A test that needs a
 * particular opening reply scripts it before open(), because open() navigates to /home and returns
 * after the opening requests have gone idle. Later calls on the controller are asynchronous too,
 * so their results are read after waitIdle() or a polled condition. The page table and the picked
 * member are shared beyond one test, so tests that alter them must put them back.
 */
#include "home_fixture.h"

#include "common/widget/custom_toast.h"
#include "pages/home/home_page_table.h"
#include "pages/home_search/home_search_controller.h"
#include "pages/arrange_course/arrange_course_controller.h"
#include "pages/employees/employee_controller.h"
#include "pages/members/members_controller.h"

#include <QApplication>

using Json = ServiceDouble::Json;

namespace {
// Order counts: menu({2, 1, 9}) puts id 2 at position 0 and id 9 at position 2, and the tests
// below rely on positions and ids being different numbers.
Json menu(std::initializer_list<int> ids) {
    Json list = Json::array();
    for (int id : ids) list.push_back({{"id", id}, {"name", "页" + std::to_string(id)}, {"label", "course"}});
    return {{"data", list}};
}

// Counts the refreshes of each menu id while a test runs.
class RefreshProbe {
public:
    // The table is copied in the initializer list, before the body overwrites the callbacks;
    // copying later would save the probe's own callbacks.
    RefreshProbe() : _saved(HomePages::table()) {
        for (auto& [id, e] : HomePages::table()) {
            // A plain copy of the id, since a lambda cannot capture a structured binding before
            // C++20. The callback also holds this, so the probe must stay where it was built.
            const qint64 key = id;
            e.refresh = [this, key] { refreshed.push_back(key); };
        }
    }
    // Puts the real callbacks back; otherwise the shared table would keep calling into a destroyed
    // probe.
    ~RefreshProbe() { HomePages::table() = _saved; }
    std::vector<qint64> refreshed;

private:
    std::map<qint64, HomePageEntry> _saved;
};
}

// The default user's four-character name 欧阳娜娜 is expected as its last two characters, 娜娜. The 7 of
// userId is that user's id and has nothing to do with the seven menu entries.
TEST_F(HomeTest, StartFixesTheWindowAndReadsTheUser) {
    HomeController* home = open();
    ASSERT_TRUE(home);
    EXPECT_TRUE(host.windowManager.preventClose);
    EXPECT_TRUE(host.windowManager.maximized);
    EXPECT_FALSE(host.windowManager.movable);
    EXPECT_FALSE(host.windowManager.resizable);
    EXPECT_TRUE(bool(host.windowManager.closeListener));
    EXPECT_EQ(home->userId(), 7);
    EXPECT_EQ(home->mobile(), "13812345678");
    EXPECT_EQ(home->displayName(), "娜娜");
    EXPECT_EQ(home->menuList.size(), 7);
    EXPECT_EQ(home->pageList.size(), 7);
    EXPECT_EQ(home->menuList[0].name, QStringLiteral("课情"));
    EXPECT_EQ(home->currentIndex(), 0);
}

TEST_F(HomeTest, ShortDisplayNamesStayWhole) {
    for (const char* name : {"王", "王丽"}) {
        HomeController* home = open(Json{{"id", 1}, {"mobile", "1"}, {"displayName", name}});
        EXPECT_EQ(home->displayName(), QString::fromUtf8(name));
    }
}

// Three kinds of unusable arguments: null, a value that is not an object, and an object without
// fields. Each must end on the login route with no home controller left registered.
TEST_F(HomeTest, NoArgumentsGoBackToLogin) {
    for (Json args : {Json(), Json::array({1}), Json::object()}) {
        open(args);
        // Polled for up to two seconds, as the redirect need not have happened when open()
        // returns.
        EXPECT_TRUE(QTest::qWaitFor([] { return Router::instance().currentRoute() == "/login"; }, 2000));
        EXPECT_FALSE(registry().isRegistered<HomeController>());
    }
}

// Refreshes are recorded by menu id while taps are given by position: with ids 2, 1, 9, tapping
// position 1 records id 1 and tapping position 0 records id 2.
TEST_F(HomeTest, PagesFollowMenuIdsAndRefreshOnPageChange) {
    RefreshProbe probe;
    service->script("menusList", withEntry(menu({2, 1, 9})));
    HomeController* home = open();
    ASSERT_EQ(home->pageList.size(), 3);
    EXPECT_EQ(home->pageList[0].menuId, 2);
    EXPECT_EQ(home->pageList[2].menuId, 9);
    // Id 9 still gets a place in the page list, but what is built for it is the empty page. The
    // widget has no parent here, so the test owns it.
    const std::unique_ptr<QWidget> empty(HomePages::build(home->pageList[2].menuId));
    EXPECT_EQ(empty->objectName(), "EmptyPage");

    // The move to position 1 drops the picked member, while the move back to position 0 further
    // down keeps it, so it is set again in between.
    HomeSearchController::pickedMember = std::make_shared<model::members::Members>();
    home->onItemTapped(1);
    EXPECT_EQ(home->currentIndex(), 1);
    EXPECT_EQ(home->pagePosition->page(), 1);
    EXPECT_EQ(probe.refreshed, std::vector<qint64>{1});
    EXPECT_FALSE(HomeSearchController::pickedMember);

    HomeSearchController::pickedMember = std::make_shared<model::members::Members>();
    home->onItemTapped(0);
    EXPECT_EQ(probe.refreshed, (std::vector<qint64>{1, 2}));
    EXPECT_TRUE(HomeSearchController::pickedMember);
    // Tapping the position already shown refreshes nothing; the count stays at two.
    home->onItemTapped(0);
    EXPECT_EQ(probe.refreshed.size(), 2u);
    // The picked member is static and would otherwise carry over into the next test.
    HomeSearchController::pickedMember.reset();
}

// After a reload the page of id 5 is shown if the menu has it, here at position 2, else position
// 0. Tapping position 1 first makes both results a real move.
TEST_F(HomeTest, RefreshDataShowsTheStaffPageOrTheFirst) {
    struct Case { std::initializer_list<int> ids; int shown; };
    for (const Case& c : {Case{{1, 2, 5, 6}, 2}, Case{{1, 2, 6}, 0}}) {
        HomeController* home = open();
        home->onItemTapped(1);
        service->script("menusList", withEntry(menu(c.ids)));
        home->refreshData();
        // Read before any waiting: refreshData() empties the menu at once, not when the reply
        // arrives.
        EXPECT_EQ(home->menuList.size(), 0);
        waitIdle();
        EXPECT_EQ(home->menuList.size(), qsizetype(c.ids.size()));
        EXPECT_EQ(home->currentIndex(), c.shown);
        EXPECT_EQ(home->pagePosition->page(), c.shown);
    }
}

// The first reply is held back 300 ms, so refreshData() runs while getMenuList() is still under
// way. The two-entry reply must not be the final state: three entries remain and position 2, that
// of id 5, is shown.
TEST_F(HomeTest, MenuRequestedDuringALoadIsSentAgainAndTheLatestWins) {
    HomeController* home = open();
    auto slow = withEntry(menu({1, 2}));
    slow.delayMs = 300;
    service->script("menusList", slow);
    service->script("menusList", withEntry(menu({1, 2, 5})));
    // Opening has already asked for the menu, so the two new requests are counted from here.
    const int before = sent("menusList");
    home->getMenuList();
    home->refreshData();
    // Both halves are needed: the second request is counted as soon as it is sent, while its reply
    // may still be outstanding.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sent("menusList") == before + 2 && !agent().isInFlight("menusList"); }, 5000));
    waitIdle();
    EXPECT_EQ(home->menuList.size(), 3);
    EXPECT_EQ(home->currentIndex(), 2);
}

TEST_F(HomeTest, ErrorMenuLeavesEverythingEmpty) {
    service->script("menusList", withEntry({{"errno", 5}, {"errMsg", "无权限"}}));
    HomeController* home = open();
    EXPECT_EQ(home->menuList.size(), 0);
    EXPECT_EQ(home->pageList.size(), 0);
}

// Of the five menu entries the string and the null are dropped. The object with wrongly typed
// fields keeps its place with both fields empty, so id 1 ends at index 2. In the store list the
// number 7 is dropped, which moves the store after it to index 0.
TEST_F(HomeTest, AMalformedMenuOrStoreEntryIsPassedOverAndTheOthersStay) {
    service->script("menusList", withEntry(Json{{"data", Json::parse(R"([{"id": 2, "name": "线索"}, "坏", null,
                                                                         {"id": "x", "name": 5}, {"id": 1, "name": "首页"}])")}}));
    service->script("partnerList", withEntry(Json{{"data", {{"partner_list", Json::parse(R"([7, {"name": "西湖店", "partner_id": 102}])")}}}}));
    HomeController* home = open();
    ASSERT_EQ(home->menuList.size(), 3);
    EXPECT_EQ(home->menuList[0].id, 2);
    EXPECT_FALSE(home->menuList[1].id) << "a field of the wrong kind is left empty";
    EXPECT_FALSE(home->menuList[1].name);
    EXPECT_EQ(home->menuList[2].id, 1);
    ASSERT_EQ(home->storeList.size(), 1);
    EXPECT_EQ(home->storeList[0].partnerId, 102);
    EXPECT_EQ(home->storeIndex(), 0);
}

// Three stores are listed and index 0 is selected without sending partnerSwitch; a request here
// would mean that merely opening the window changes the store on the service.
TEST_F(HomeTest, TwoStoresSelectTheFirstWithoutASwitch) {
    HomeController* home = open();
    ASSERT_EQ(home->storeList.size(), 3);
    EXPECT_EQ(home->storeIndex(), 0);
    EXPECT_EQ(home->storeList[1].name, QStringLiteral("Brellin书房·杭州西湖店"));
    EXPECT_EQ(sent("partnerSwitch"), 0);
}

TEST_F(HomeTest, EmptyOrErrorStoreListsSelectNothing) {
    for (Json e : {Json{{"data", {{"partner_list", Json::array()}}}}, Json{{"errno", 3}, {"errMsg", "x"}}}) {
        service->script("partnerList", withEntry(e));
        HomeController* home = open();
        EXPECT_EQ(home->storeList.size(), 0);
        // -1 stands for no selection, both for an empty list and for an error reply.
        EXPECT_EQ(home->storeIndex(), -1);
    }
}

// The switch is given a list position and sends that store's partner id: position 1 gives 102. The
// refreshes then read 3, from the tap on position 2, and 1, from the move back to the first page.
TEST_F(HomeTest, SwitchAtPositionTwoMovesToTheFirstPage) {
    RefreshProbe probe;
    HomeController* home = open();
    home->onItemTapped(2);
    home->storeIndex = 1;
    home->storeSwitch(1);
    waitIdle();
    ASSERT_EQ(sent("partnerSwitch"), 1);
    EXPECT_EQ(service->requestsFor("partnerSwitch")[0].param, Json({{"partner_id", 102}}));
    EXPECT_EQ(service->session().state["activePartnerId"], 102);
    EXPECT_EQ(home->currentIndex(), 0);
    EXPECT_EQ(home->storeIndex(), 1);
    EXPECT_EQ(home->activePartnerId(), 102);
    EXPECT_EQ(probe.refreshed, (std::vector<qint64>{3, 1}));
}

// The page shown holds a controller of the store before: the switch lists
// the pages anew, so that the page area builds the first one again, rather
// than reload the old controller.
TEST_F(HomeTest, ASwitchAtPositionZeroListsThePagesAnewWithoutReloadingTheOldController) {
    RefreshProbe probe;
    service->script("menusList", withEntry(menu({2, 1})));
    HomeController* home = open();
    QObject watcher;
    std::vector<qsizetype> listed;
    // Records the list's size at each change, so 0 then 2 shows it was emptied and refilled; a
    // list replaced in one step would give just 2.
    home->pageList.subscribe(&watcher, [&] { listed.push_back(home->pageList.size()); });
    home->storeSwitch(1);
    waitIdle();
    // Gives a late refresh time to turn up, so that finding none means something.
    QTest::qWait(400);
    EXPECT_EQ(listed, (std::vector<qsizetype>{0, 2}));
    EXPECT_EQ(home->currentIndex(), 0);
    EXPECT_TRUE(probe.refreshed.empty());
}

// Whichever page shows, what the pages held of the store before goes: a
// member panel opened from the class board registered the members page's
// controller, the staff page's is the window's, the search box holds the
// member picked last.
TEST_F(HomeTest, ASwitchEndsEveryControllerOfTheStoreBeforeAndForgetsThePickedMember) {
    HomeController* home = open();
    waitIdle();
    // No page is drawn in this test, so these two controllers are registered by hand; the staff
    // controller is already there from the opening. The QPointers become null on deletion, which
    // tells a destroyed controller from one merely unregistered.
    QPointer<MembersController> members = registry().put<MembersController>();
    QPointer<ArrangeCourseController> arrange = registry().put<ArrangeCourseController>();
    QPointer<EmployeeController> staff = registry().find<EmployeeController>();
    ASSERT_TRUE(staff);
    waitIdle();
    HomeSearchController::pickedMember = std::make_shared<HomeSearchController::MemberPtr::element_type>();
    // Taken after the controllers above have finished loading, so that a request caused by the
    // switch itself would show.
    const int lists = sent("memberList");
    home->storeIndex = 1;
    home->storeSwitch(1);
    waitIdle();
    settle();
    ASSERT_EQ(sent("partnerSwitch"), 1);
    EXPECT_FALSE(members);
    EXPECT_FALSE(arrange);
    EXPECT_FALSE(staff);
    EXPECT_FALSE(registry().isRegistered<MembersController>());
    EXPECT_FALSE(registry().isRegistered<ArrangeCourseController>());
    EXPECT_FALSE(HomeSearchController::pickedMember);
    EXPECT_EQ(sent("memberList"), lists) << "nothing shown needs the members list";
    // The next member panel's controller starts in the new store.
    auto* next = registry().put<MembersController>();
    waitIdle();
    EXPECT_EQ(next->staffIndex, -1);
    EXPECT_EQ(service->requestsFor("memberList").back().param["page"], 1);
}

TEST_F(HomeTest, FailedSwitchPutsTheSelectorBackSilently) {
    QWidget& window = *host.view;
    window.show();
    RefreshProbe probe;
    HomeController* home = open();
    home->onItemTapped(1);
    // Drops the refresh caused by the tap, so what is recorded from here on belongs to the switch.
    probe.refreshed.clear();
    service->script("partnerSwitch", withEntry({{"errno", 9}, {"errMsg", "没有该门店权限"}}));
    home->storeIndex = 2;
    home->storeSwitch(2);
    waitIdle();
    EXPECT_EQ(home->storeIndex(), 0);
    EXPECT_EQ(home->currentIndex(), 1);
    EXPECT_TRUE(probe.refreshed.empty());
    EXPECT_TRUE(window.findChildren<CustomToast*>().isEmpty()) << "a refusal shows nothing";
}

TEST_F(HomeTest, ARefusedSwitchAfterOneTheServiceTookMeanwhileGoesBackToThatStore) {
    QWidget& window = *host.view;
    window.show();
    RefreshProbe probe;
    HomeController* home = open();
    home->onItemTapped(1);
    probe.refreshed.clear();
    // The first pick is still under way when the user picks again; the
    // service takes the first and refuses the second.
    ServiceDouble::Scripted slow;
    // Nothing but a delay is scripted, so the double accepts this switch, though late.
    slow.delayMs = 300;
    service->script("partnerSwitch", slow);
    service->script("partnerSwitch", withEntry({{"errno", 9}, {"errMsg", "没有该门店权限"}}));
    home->storeIndex = 1;
    home->storeSwitch(1);
    home->storeIndex = 2;
    home->storeSwitch(2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sent("partnerSwitch") == 2 && !agent().isInFlight("partnerSwitch"); },
                                5000));
    waitIdle();
    EXPECT_EQ(service->session().state["activePartnerId"], 102);
    EXPECT_EQ(home->activePartnerId(), 102);
    // Neither the refused pick, 2, nor the index from before both picks, 0, but the store the
    // service accepted.
    EXPECT_EQ(home->storeIndex(), 1);
    EXPECT_TRUE(window.findChildren<CustomToast*>().isEmpty());
    // The first page showed the store before the one the service took.
    EXPECT_EQ(home->currentIndex(), 0);
    EXPECT_EQ(probe.refreshed, std::vector<qint64>{1});
}

// Both picks are refused. When the second is made the selector already reads 1, so going back to
// that value would name a refused store; the right fallback is index 0, whose store 101 is still
// active.
TEST_F(HomeTest, ASwitchTheServiceRefusedMeanwhileLeavesTheActiveStoreAsItWas) {
    QWidget& window = *host.view;
    window.show();
    RefreshProbe probe;
    HomeController* home = open();
    home->onItemTapped(1);
    probe.refreshed.clear();
    ServiceDouble::Scripted slowRefusal = withEntry({{"errno", 9}, {"errMsg", "没有该门店权限"}});
    slowRefusal.delayMs = 300;
    service->script("partnerSwitch", slowRefusal);
    service->script("partnerSwitch", withEntry({{"errno", 9}, {"errMsg", "门店已停业"}}));
    home->storeIndex = 1;
    home->storeSwitch(1);
    home->storeIndex = 2;
    home->storeSwitch(2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sent("partnerSwitch") == 2 && !agent().isInFlight("partnerSwitch"); },
                                5000));
    waitIdle();
    EXPECT_EQ(home->activePartnerId(), 101);
    EXPECT_EQ(home->storeIndex(), 0);
    EXPECT_TRUE(window.findChildren<CustomToast*>().isEmpty()) << "refusals are silent";
    EXPECT_EQ(home->currentIndex(), 1);
    EXPECT_TRUE(probe.refreshed.empty());
}

TEST_F(HomeTest, BadgePollsEveryFiveSecondsAndStopsOnClose) {
    // Scripted for the opening request alone; the next tick gets the double's own reply, hence 12
    // first and 3 later.
    service->script("PrintNotice", withEntry({{"data", 12}}));
    HomeController* home = open();
    EXPECT_EQ(home->printRequests()->printMessageCount(), 12);
    EXPECT_EQ(sent("PrintNotice"), 1);
    EXPECT_TRUE(home->isPrintPollRunning());
    QPointer<QTimer> badge;
    // The timer is recognised by its interval and by running, as the controller may own others.
    for (QTimer* t : home->findChildren<QTimer*>())
        if (t->interval() == HomeController::kPrintPollMs && t->isActive()) badge = t;
    ASSERT_TRUE(badge);
    // The next tick comes by itself, about five seconds later.
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return sent("PrintNotice") == 2; }, 8000));
    // Less than the full five seconds, because the timer was already running when the clock was
    // started.
    EXPECT_GE(clock.elapsed(), 4000);
    waitIdle();
    EXPECT_EQ(home->printRequests()->printMessageCount(), 3);
    // The argument decides the direction: 1 stops the poll and 0 starts it again, on the same
    // timer.
    home->startGetMessageCountTimer(1);
    EXPECT_FALSE(badge->isActive());
    home->startGetMessageCountTimer(0);
    EXPECT_TRUE(badge->isActive());
    registry().remove<HomeController>();
    // The controller itself goes later; its poll has already stopped.
    ASSERT_TRUE(badge);
    EXPECT_FALSE(badge->isActive());
}

TEST_F(HomeTest, ErrorBadgeReplyKeepsTheCount) {
    service->script("PrintNotice", withEntry({{"errno", 1}, {"errMsg", "x"}}));
    HomeController* home = open();
    EXPECT_EQ(home->printRequests()->printMessageCount(), 0);
}

// The lookup follows the current menu: position 6 is the last of the seven default entries, and
// after a reload with ids 1 and 2 the same id gives -1.
TEST_F(HomeTest, DoubleTeacherLookupOfIdTen) {
    HomeController* home = open();
    EXPECT_EQ(home->positionOfMenuId(HomePages::kDoubleTeacherMenuId), 6);
    service->script("menusList", withEntry(menu({1, 2})));
    home->getMenuList();
    waitIdle();
    EXPECT_EQ(home->positionOfMenuId(HomePages::kDoubleTeacherMenuId), -1);
}
