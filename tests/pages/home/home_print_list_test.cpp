// The print-request selection, deletion and reload of the home controller,
// against the service double.

#include "home_fixture.h"

#include <functional>
#include <vector>

using Json = ServiceDouble::Json;

namespace {

// Builds one row as the service sends it. The id also goes into the name, so request(3, ...) is
// called 学案3 and rows can be told apart.
Json request(int id, const char* member, int memberId) {
    return {{"member", member}, {"member_id", memberId}, {"id", id}, {"name", "学案" + std::to_string(id)},
            {"subject", "英语"}, {"time", "2025-03-08 09:41:00"}, {"pdf", "http://127.0.0.1:1/files/语文练习.pdf"}};
}

// Requests of members A, A, B, A in reply order (A's last one in a group of its own).
Json aaba() {
    // Groups are flattened into rows 0 to 3 with ids 1 to 4, so a row's id is its position plus
    // one. Member 100 owns rows 0, 1 and 3, member 200 owns row 2.
    return {{"data",
             {{{"items", {request(1, "李思源", 100), request(2, "李思源", 100)}}},
              {{"items", {request(3, "张雨涵", 200)}}},
              {{"items", {request(4, "李思源", 100)}}}}}};
}

std::vector<int> selectedIds(const HomeController& home) {
    // Keeps the order of selection, which the tests compare as well as the contents. Dereferencing
    // the id requires every selected row to have one.
    std::vector<int> out;
    for (const auto& item : home.printRequests()->selectedPrintItems) out.push_back(item.id->get<int>());
    return out;
}

std::vector<qint64> selectedMembers(const HomeController& home) {
    // Both items() calls have to refer to the same container, because the vector is built from one
    // pair of iterators.
    return {home.printRequests()->selectedPrintMemberIds.items().begin(), home.printRequests()->selectedPrintMemberIds.items().end()};
}

class PrintListTest : public HomeTest {
protected:
    // The reply is scripted after open(), so nothing requested during opening can use it up. On
    // return the list has arrived and rows can be selected.
    HomeController* load(Json reply = aaba()) {
        HomeController* home = open();
        service->script("PrintList", withEntry(std::move(reply)));
        home->getPrintList();
        waitIdle();
        return home;
    }
    bool waitCommit(int n) {
        // The count alone would be reached as soon as the request is out. Waiting until none is in
        // flight also covers the answer.
        return QTest::qWaitFor([&] { return sent("printCommit") >= n && !agent().isInFlight(QStringLiteral("printCommit")); }, 5000);
    }
};

}  // namespace

TEST_F(PrintListTest, SelectionFollowsTheOrderOfTaps) {
    struct Case {
        const char* what;
        std::function<void(HomeController&)> taps;
        std::vector<int> ids;
        std::vector<qint64> members;
    };
    // printSelected() takes a row position and printSelectedByName() a member id. Tapping rows 1
    // and 0 gives ids 2, 1 and no member, as row 3 of member 100 is still open. Row 3 and then the
    // header gives 4, 1, 2: the early pick stays in front and the missing rows follow. Selecting
    // all instead rebuilds the list order, so a row 3 picked earlier moves to the end.
    const std::vector<Case> cases = {
        {"second then first", [](HomeController& h) { h.printSelected(1); h.printSelected(0); }, {2, 1}, {}},
        {"a row twice", [](HomeController& h) { h.printSelected(2); h.printSelected(2); }, {}, {}},
        {"member header", [](HomeController& h) { h.printSelectedByName(100); }, {1, 2, 4}, {100}},
        {"header after a row of the member", [](HomeController& h) { h.printSelected(3); h.printSelectedByName(100); }, {4, 1, 2}, {100}},
        {"unticking one row unticks the header", [](HomeController& h) { h.printSelectedByName(100); h.printSelected(1); }, {1, 4}, {}},
        {"header twice keeps the others", [](HomeController& h) { h.printSelected(2); h.printSelectedByName(100); h.printSelectedByName(100); }, {3}, {}},
        {"all", [](HomeController& h) { h.printSelected(3); h.printSelectedAllAndCancel(); }, {1, 2, 3, 4}, {100, 200}},
        {"all twice", [](HomeController& h) { h.printSelectedAllAndCancel(); h.printSelectedAllAndCancel(); }, {}, {}},
        {"all rows ticked one by one, then all", [](HomeController& h) { for (int i = 0; i < 4; ++i) h.printSelected(i); h.printSelectedAllAndCancel(); }, {}, {}},
    };
    HomeController* home = load();
    ASSERT_EQ(home->printRequests()->printItems.size(), 4);
    for (const Case& c : cases) {
        // Clears what the previous case left. From a partial or empty selection the first call
        // selects all four rows and the second clears them; from a full one the first call already
        // clears, and a second would select everything again.
        home->printSelectedAllAndCancel();
        if (!home->printRequests()->selectedPrintItems.isEmpty()) home->printSelectedAllAndCancel();
        c.taps(*home);
        EXPECT_EQ(selectedIds(*home), c.ids) << c.what;
        EXPECT_EQ(selectedMembers(*home), c.members) << c.what;
    }
}

TEST_F(PrintListTest, EqualRequestsStayApart) {
    const Json same = request(7, "李思源", 100);
    HomeController* home = load({{"data", {{{"items", {same, same}}}}}});
    // Both rows have the same id and contents, so a selection compared by value would mark both.
    // It has to be kept by row: after row 1, row 0 and row 1 again, only row 0 remains.
    home->printSelected(1);
    EXPECT_FALSE(home->isPrintItemSelected(0));
    EXPECT_TRUE(home->isPrintItemSelected(1));
    home->printSelected(0);
    home->printSelected(1);
    EXPECT_TRUE(home->isPrintItemSelected(0));
    EXPECT_FALSE(home->isPrintItemSelected(1));
    EXPECT_EQ(home->printRequests()->selectedPrintItems.size(), 1);
}

TEST_F(PrintListTest, AllOnAnEmptyListChangesNothing) {
    HomeController* home = load({{"data", Json::array()}});
    // On an empty list "everything is selected" and "nothing is selected" are both true, so
    // neither branch of the toggle may leave a member behind.
    home->printSelectedAllAndCancel();
    EXPECT_TRUE(home->printRequests()->selectedPrintItems.isEmpty());
    EXPECT_TRUE(home->printRequests()->selectedPrintMemberIds.isEmpty());
}

TEST_F(PrintListTest, AReloadClearsTheSelectionAndAnErrorKeepsIt) {
    HomeController* home = load();
    home->printSelected(0);
    // The error reply serves one request. The rows and the selection survive it, while the
    // unscripted reload further down succeeds and replaces both.
    service->script("PrintList", withEntry({{"errno", 1}, {"errMsg", "x"}}));
    home->getPrintList();
    waitIdle();
    EXPECT_EQ(selectedIds(*home), std::vector<int>{1});
    EXPECT_EQ(home->printRequests()->printItems.size(), 4);
    const int groups = home->printRequests()->printGroups.size();
    home->getPrintList();
    waitIdle();
    EXPECT_TRUE(home->printRequests()->selectedPrintItems.isEmpty());
    EXPECT_EQ(home->printRequests()->printItems.size(), 3);  // the double's own requests
    EXPECT_EQ(groups, 3);  // the scripted reply's three groups
    EXPECT_EQ(home->printRequests()->printGroups.size(), 2);  // the double's two members
}

TEST_F(PrintListTest, AReloadAskedForDuringOneIsSentAfterItAndWins) {
    HomeController* home = open();
    ServiceDouble::Scripted slow = withEntry(aaba());
    // The first reply takes 300 ms and the second call comes after 50 ms, so it falls while the
    // first is unanswered and has to be held back.
    slow.delayMs = 300;
    service->script("PrintList", slow);
    home->getPrintList();
    QTest::qWait(50);
    home->getPrintList();
    EXPECT_TRUE(QTest::qWaitFor([&] { return sent("PrintList") == 2; }, 5000));
    waitIdle();
    // Three rows are the double's own reply and four would be the slow scripted one, so the count
    // tells which of them was applied last.
    EXPECT_EQ(home->printRequests()->printItems.size(), 3);
}

TEST_F(PrintListTest, DeleteReportsTheSelectionInOrderAndReloadsListAndBadge) {
    HomeController* home = open();
    home->getPrintList();
    waitIdle();
    ASSERT_EQ(home->printRequests()->printItems.size(), 3);
    EXPECT_EQ(home->printRequests()->printMessageCount(), 3);
    const int lists = sent("PrintList");
    // Rows 1 and 0 are ticked in reverse so that the reported ids, 9902 before 9901, show the
    // order of taps and not that of the list.
    home->printSelected(1);
    home->printSelected(0);
    home->printDelete();
    ASSERT_TRUE(waitCommit(1));
    waitIdle();
    // The ids travel as a string that holds a JSON array, not as an array. Comparing the dumped
    // text pins that form down.
    EXPECT_EQ(service->requestsFor("printCommit").front().param.dump(), R"({"ids":"[9902,9901]","status":2})");
    EXPECT_EQ(sent("PrintList"), lists + 1);
    ASSERT_EQ(home->printRequests()->printItems.size(), 1);
    EXPECT_EQ(*home->printRequests()->printItems.at(0).id, 9910);
    EXPECT_EQ(home->printRequests()->printMessageCount(), 1);
}

// The second press of a double tap on "删除" while the report is out: one report.
TEST_F(PrintListTest, TheSameDeleteAskedForTwiceWhileOutIsReportedOnce) {
    HomeController* home = load();
    // The delay keeps the first report unanswered while the second delete is asked for; without it
    // the two might not overlap.
    service->script("printCommit", delayed(300));
    home->printSelected(0);
    home->printDelete();
    home->printDelete();
    ASSERT_TRUE(waitCommit(1));
    waitIdle();
    // Counted after everything is idle, so a second report that had merely been queued would show
    // up too.
    EXPECT_EQ(service->requestsFor("printCommit").size(), 1);
}

TEST_F(PrintListTest, DeleteWithNothingSelectedSendsNothingAndAnErrorKeepsTheList) {
    HomeController* home = load();
    home->printDelete();
    // There is no event to wait for when nothing should be sent, so the test gives a wrong request
    // some time to appear.
    QTest::qWait(100);
    EXPECT_EQ(sent("printCommit"), 0);

    home->printSelected(2);
    const int lists = sent("PrintList");
    service->script("printCommit", withEntry({{"errno", 5}, {"errMsg", "删除失败"}}));
    home->printDelete();
    ASSERT_TRUE(waitCommit(1));
    waitIdle();
    // A refused deletion must not reload, because a successful reload would clear the selection
    // needed for another try.
    EXPECT_EQ(sent("PrintList"), lists);
    EXPECT_EQ(selectedIds(*home), std::vector<int>{3});
}

// A report made while another "printCommit" is unanswered (this list's or
// the class board's) waits for it instead of being refused.
TEST_F(PrintListTest, ReportsOverlappingADelayedOneAllReachTheServiceInOrder) {
    HomeController* home = load();
    service->script("printCommit", delayed(300));
    // The two direct reports carry status 1 and the deletion carries status 2, so the checks below
    // can tell them apart as well as their order. Row 3 of the list has id 4.
    home->toCommitPrint({Json(1), Json(2)});
    home->toCommitPrint({Json(3)});
    home->printSelected(3);
    home->printDelete();
    ASSERT_TRUE(waitCommit(3));
    waitIdle();
    const auto commits = service->requestsFor("printCommit");
    ASSERT_EQ(commits.size(), 3);
    // The extra parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
    EXPECT_EQ(commits[0].param, (Json{{"ids", "[1,2]"}, {"status", 1}}));
    EXPECT_EQ(commits[1].param, (Json{{"ids", "[3]"}, {"status", 1}}));
    EXPECT_EQ(commits[2].param, (Json{{"ids", "[4]"}, {"status", 2}}));
}
