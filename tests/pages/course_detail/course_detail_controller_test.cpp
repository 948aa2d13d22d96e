/*
 * Drives a CourseDetailController against a scripted service double and checks the state, requests
 * and toasts that result. A test calls a controller method, waits for the service function behind
 * it to go idle, then reads the controller's lists back by member id. Cards are found only in the
 * two loaded sign lists, so tests that work on a loaded card call load() first, and those that
 * report prints also load that card's print list. A reply scripted before the call replaces the
 * double's own data. The last two tests check static text helpers and need no fixture.
 */
#include "pages/course_detail/course_detail_controller.h"

#include "pages/members/provider/member_result_toast.h"
#include "support/page_test.h"

#include <functional>

using Json = ServiceDouble::Json;
using Sign = CourseDetailController::Sign;

namespace {
class CourseDetailControllerTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        board = registry().put<CourseDetailController>();
        // The context is the same root whose overlay resultToasts() searches, so a load failure
        // reported by the controller can be found there.
        board->setPageContext(root.get());
    }

    void load() {
        board->getMemberSignList();
        waitIdle("memberSignList");
    }
    // Looks the card up afresh in both lists, so it also finds a member who moved from noSignList
    // to signList after a reload. Returns null for a member in neither list, or before load().
    CourseDetailController::SignPtr card(qint64 memberId) const {
        for (auto* list : {&board->signList, &board->noSignList})
            for (const auto& sign : list->items())
                if (sign->memberId == memberId) return sign;
        return nullptr;
    }
    void loadPrints(qint64 memberId) {
        board->getPrintList(card(memberId));
        waitPrints();
    }
    // Waits twice on one function name: EachCardKeepsItsOwnRequestsWhenAskedBackToBack asks for
    // two lists in a row and has no other wait before it reads both.
    static void waitPrints() {
        waitIdle("memberSignPrintList");
        waitIdle("memberSignPrintList");
    }
    QList<qint64> printIds(qint64 memberId) {
        QList<qint64> out;
        // A row without an id appears as -1, so it fails the comparison instead of being dropped
        // from the list.
        for (const auto& item : board->printList(memberId).items()) out.append(item.id.value_or(-1));
        return out;
    }
    QList<bool> selection(qint64 memberId) {
        QList<bool> out;
        for (const auto& item : board->printList(memberId).items()) out.append(item.isSelected);
        return out;
    }
    // Collects only MemberResultToast texts, as opposed to toastTexts(), and skips entries that
    // are still listed but already marked removed.
    QStringList resultToasts() const {
        QStringList out;
        for (OverlayEntryWidget* entry : OverlayLayer::of(root.get())->entries())
            if (auto* t = entry->findChild<MemberResultToast*>(); t && !entry->isRemoved()) out.append(t->text());
        return out;
    }

    CourseDetailController* board = nullptr;
};

TEST_F(CourseDetailControllerTest, LoadsBothListsTheStepOrderAndTheLiveStatus) {
    load();
    ASSERT_EQ(board->signList.size(), 3);
    ASSERT_EQ(board->noSignList.size(), 2);
    // The count comes from the reply's statistic, not from the lists: 3 + 2 cards are loaded while
    // it says 68.
    EXPECT_EQ(board->statistic().memberCount, 68);
    QList<model::OptInt> order(board->memberIdList.begin(), board->memberIdList.end());
    EXPECT_EQ(order, (QList<model::OptInt>{1001, 1003, 1002, 1005, 1004}));
    ASSERT_TRUE(card(1001)->cacheData);
    EXPECT_EQ(card(1001)->cacheData->content, QStringLiteral("正在学习：学案03 学校生活"));
    EXPECT_FALSE(card(1005)->cacheData);
}

TEST_F(CourseDetailControllerTest, TheLaterOfTwoLiveRowsWinsAndAMissingStatisticLeavesCountsAbsent) {
    // Two status rows for member 7 and no statistic: the second row's content must end up on the
    // card, and signCount must be absent rather than 0.
    service->script("memberSignList", withEntry({{"data",
                                                  {{"sign", {{{"member_id", 7}, {"is_sign", 1}}}},
                                                   {"cache_data", {{{"member_id", 7}, {"content", "先"}},
                                                                   {{"member_id", 7}, {"content", "后"}}}}}}}));
    load();
    EXPECT_FALSE(board->statistic().signCount);
    ASSERT_TRUE(card(7)->cacheData);
    EXPECT_EQ(card(7)->cacheData->content, QStringLiteral("后"));
}

TEST_F(CourseDetailControllerTest, AFailedRefreshKeepsTheStatusesAnEmptyOneClearsThem) {
    load();
    service->script("memberSignRefresh", [] {
        ServiceDouble::Scripted s;
        s.entry = Json{{"errno", 1}, {"errMsg", "忙"}};
        return s;
    }());
    board->getStatusRefreshList();
    waitIdle("memberSignRefresh");
    // After a failed refresh the controller's own list is empty while the card still holds its
    // status, so an empty cacheDataList does not by itself mean the cards were cleared.
    EXPECT_TRUE(board->cacheDataList.isEmpty());
    ASSERT_TRUE(card(1001)->cacheData);
    EXPECT_TRUE(resultToasts().isEmpty());

    // A successful reply with no rows is a real answer, unlike the error above: it takes the
    // status off the card.
    service->script("memberSignRefresh", withEntry({{"data", Json::array()}}));
    board->getStatusRefreshList();
    waitIdle("memberSignRefresh");
    EXPECT_FALSE(card(1001)->cacheData);
}

TEST_F(CourseDetailControllerTest, AFailedLoadShowsTheFailureOverTheBoardPageAndStaysEmpty) {
    service->script("memberSignList", withEntry({{"errno", 3}, {"errMsg", "门店不存在"}}));
    load();
    EXPECT_TRUE(board->signList.isEmpty());
    EXPECT_EQ(resultToasts(), QStringList{QStringLiteral("门店不存在")});
}

TEST_F(CourseDetailControllerTest, SigningInHighlightsTheMemberAndReloads) {
    load();
    // Set to a nonzero value so that the 0 checked below proves signing in resets it.
    board->flashCount = 2;
    board->signInOrSignOut(card(1005));
    // The list reload follows the update, so the waits go in that order; checking after the first
    // alone could still see the old lists.
    waitIdle("memberSignUpdate");
    waitIdle("memberSignList");
    const auto sent = service->requestsFor("memberSignUpdate");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].param, (Json{{"member_id", 1005}, {"partner_id", 101}}));
    EXPECT_EQ(board->highlightMemberId(), 1005);
    EXPECT_EQ(board->flashCount, 0);
    ASSERT_TRUE(card(1005));
    EXPECT_EQ(card(1005)->isSign, 1);
    EXPECT_EQ(board->signList.size(), 4);
}

// The list is not loaded here: a default Sign carries no member id, and the highlight must then be
// -1.
TEST_F(CourseDetailControllerTest, ACardWithoutMemberIdHighlightsNothing) {
    service->script("memberSignUpdate", withEntry({{"data", nullptr}}));
    board->signInOrSignOut(std::make_shared<Sign>());
    waitIdle("memberSignUpdate");
    waitIdle("memberSignList");
    EXPECT_EQ(board->highlightMemberId(), -1);
}

TEST_F(CourseDetailControllerTest, EachCardKeepsItsOwnRequestsWhenAskedBackToBack) {
    load();
    board->getPrintList(card(1001));
    board->getPrintList(card(1002));
    waitPrints();
    EXPECT_EQ(printIds(1001), (QList<qint64>{9901, 9902, 9903}));
    EXPECT_EQ(printIds(1002), (QList<qint64>{9910, 9911}));
    // Freshly loaded rows arrive selected, which the deleting tests rely on when they report
    // without selecting anything.
    EXPECT_EQ(selection(1002), (QList<bool>{true, true}));
    EXPECT_EQ(service->requestsFor("memberSignPrintList").size(), 2);
}

TEST_F(CourseDetailControllerTest, SelectAllFollowsTheRows) {
    load();
    loadPrints(1001);
    auto a = card(1001);
    // Changing a row does not touch the card's flag; judgeIsSelectedPrintAll derives the flag from
    // the rows, and changePrintAll goes the other way, copying the flag to every row. That is why
    // the flag is set before each changePrintAll call.
    board->printList(1001).update(1, [](auto& item) { item.isSelected = false; });
    board->judgeIsSelectedPrintAll(a);
    EXPECT_FALSE(a->isSelectAll);
    a->isSelectAll = true;
    board->changePrintAll(a);
    EXPECT_EQ(selection(1001), (QList<bool>{true, true, true}));
    board->judgeIsSelectedPrintAll(a);
    EXPECT_TRUE(a->isSelectAll);
    a->isSelectAll = false;
    board->changePrintAll(a);
    EXPECT_EQ(selection(1001), (QList<bool>{false, false, false}));
}

TEST_F(CourseDetailControllerTest, DeletingReportsTheSelectedAndReloadsAllSelected) {
    load();
    loadPrints(1001);
    auto a = card(1001);
    // With row 0 (9901) deselected, the report carries the other two ids as one string,
    // "[9902,9903]". The reload then returns only 9901, selected again although it was deselected
    // before.
    board->printList(1001).update(0, [](auto& item) { item.isSelected = false; });
    a->isSelectAll = false;
    board->printCommitAndDelete(a, root.get(), 0);
    // One delete sets off three steps: the report, a reload of the card's prints and a status
    // refresh. All three must finish before the state is read.
    waitIdle("printCommit");
    waitPrints();
    waitIdle("memberSignRefresh");
    const auto sent = service->requestsFor("printCommit");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].param, (Json{{"ids", "[9902,9903]"}, {"status", 2}}));
    EXPECT_EQ(printIds(1001), (QList<qint64>{9901}));
    EXPECT_EQ(selection(1001), (QList<bool>{true}));
    EXPECT_FALSE(a->isSelectAll);
    EXPECT_EQ(service->requestsFor("memberSignRefresh").size(), 1);
}

TEST_F(CourseDetailControllerTest, NothingSelectedSendsNothing) {
    load();
    loadPrints(1001);
    auto a = card(1001);
    a->isSelectAll = false;
    // Copies the false flag to every row, so both the delete and the print call below stop at the
    // choose prompt, giving the same toast twice.
    board->changePrintAll(a);
    board->printCommitAndDelete(a, root.get(), 0);
    board->toPrintNew(a, root.get(), 0);
    EXPECT_EQ(toastTexts(), (QStringList{CourseDetailController::kChooseText, CourseDetailController::kChooseText}));
    EXPECT_TRUE(service->requestsFor("printCommit").isEmpty());
    EXPECT_FALSE(board->printPopupEntry().mounted());
}

TEST_F(CourseDetailControllerTest, AFailedDeleteKeepsListAndSelection) {
    load();
    loadPrints(1002);
    service->script("printCommit", withEntry({{"errno", 1}, {"errMsg", "提交失败"}}));
    board->printCommitAndDelete(card(1002), root.get(), 0);
    waitIdle("printCommit");
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("提交失败")});
    // The rows leave the list only through the reload after a successful report, so a refused one
    // keeps both rows and their selection.
    EXPECT_EQ(printIds(1002), (QList<qint64>{9910, 9911}));
    EXPECT_EQ(selection(1002), (QList<bool>{true, true}));
}

// A failure on the way to the service says nothing: the board stays as the
// operation's first step left it. Only the service's error map is shown.
TEST_F(CourseDetailControllerTest, FailuresOnTheWayAreSilentOnlyTheServicesErrorsAreShown) {
    struct Failure {
        const char* what;
        ServiceDouble::Scripted reply;
        int transferTimeoutMs = 0;  // set: the call stalls past it, a network failure
    };
    ServiceDouble::Scripted envelopeStatus;
    envelopeStatus.status = 500;
    envelopeStatus.message = "服务器维护中";
    ServiceDouble::Scripted unreadable;
    unreadable.raw = QByteArray("<html>gateway</html>");
    // The third case answers after 1500 ms against a transfer timeout of 100 ms, so the call is
    // cut off before any reply arrives.
    const Failure failures[] = {{"envelope status 500", envelopeStatus},
                                {"unreadable body", unreadable},
                                {"network failure", delayed(1500), 100}};
    struct Operation {
        const char* func;
        std::function<void()> run;
        std::function<bool()> leftAsFirstStep;
    };
    // The lambdas look cards up when run, after fresh() has reloaded them. The sign list is
    // expected empty although fresh() filled it, because getMemberSignList clears it before the
    // reply; a report changes no rows up front, so 1001 keeps all three.
    const Operation operations[] = {
        {"memberSignList", [&] { board->getMemberSignList(); }, [&] { return board->signList.isEmpty(); }},
        {"memberSignDetail", [&] { board->getMemberSignDetail(1001); }, [&] { return !board->member().id; }},
        {"memberSignPrintList", [&] { board->getPrintList(card(1002)); },
         [&] { return board->printList(1002).isEmpty(); }},
        {"printCommit", [&] { board->printCommitAndDelete(card(1001), root.get(), 0); },
         [&] { return printIds(1001) == QList<qint64>{9901, 9902, 9903}; }},
    };
    const int transferTimeout = agent().transferTimeout();
    // Each case starts from the service's first state and a loaded board.
    auto fresh = [&] {
        // Toasts left from the previous case would otherwise be counted in the next one.
        for (OverlayEntryWidget* entry : OverlayLayer::of(root.get())->entries()) entry->removeEntry();
        settle();
        service->reset();
        load();
        loadPrints(1001);
    };
    for (const Operation& op : operations) {
        for (const Failure& failure : failures) {
            SCOPED_TRACE(std::string(op.func) + ", " + failure.what);
            fresh();
            // fresh() itself sends memberSignList and memberSignPrintList requests, so the count
            // is taken after it. Exactly one more also shows that a failed call is not repeated.
            const int before = sent(op.func);
            // Scripted only after fresh(), whose own loads would otherwise receive the failure.
            service->script(op.func, failure.reply);
            if (failure.transferTimeoutMs) agent().setTransferTimeout(failure.transferTimeoutMs);
            op.run();
            waitIdle();
            // Restored before the next fresh(), whose loads would otherwise run under the 100 ms
            // limit.
            agent().setTransferTimeout(transferTimeout);
            EXPECT_EQ(sent(op.func), before + 1);
            EXPECT_TRUE(op.leftAsFirstStep());
            EXPECT_TRUE(resultToasts().isEmpty()) << resultToasts().join(',').toStdString();
            EXPECT_TRUE(toastTexts().isEmpty()) << toastTexts().join(',').toStdString();
        }
        fresh();
        service->script(op.func, withEntry({{"errno", 7}, {"errMsg", "服务端拒绝"}}));
        op.run();
        waitIdle();
        // Both kinds are joined because a failed load reports through a result toast and a failed
        // delete through a plain one; together there must be exactly one.
        EXPECT_EQ(resultToasts() + toastTexts(), QStringList{QStringLiteral("服务端拒绝")}) << op.func;
    }
    fresh();
}

// The board's report and the top bar's share the function name: one made
// while another is on its way waits for it and is sent after it.
TEST_F(CourseDetailControllerTest, TwoOverlappingReportsBothReachTheServiceInOrder) {
    load();
    loadPrints(1001);
    loadPrints(1002);
    service->script("printCommit", delayed(300));
    board->printCommitAndDelete(card(1001), root.get(), 0);
    board->printCommitAndDelete(card(1002), root.get(), 0);
    // Waits for the count because the second report is held back until the delayed first one is
    // done; the idle wait after it covers the reloads that follow.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent("printCommit") == 2; }, 10000));
    waitIdle();
    const auto commits = service->requestsFor("printCommit");
    EXPECT_EQ(commits[0].param, (Json{{"ids", "[9901,9902,9903]"}, {"status", 2}}));
    EXPECT_EQ(commits[1].param, (Json{{"ids", "[9910,9911]"}, {"status", 2}}));
    EXPECT_TRUE(toastTexts().isEmpty()) << toastTexts().join(',').toStdString();
}

TEST_F(CourseDetailControllerTest, TwoQuickStepsLandOnTheLatestMember) {
    ServiceDouble::Scripted slow;
    slow.entry = Json{{"data", {{"member", {{"id", 1001}, {"name", "李思源"}}}}}};
    // The delay keeps 1001's reply outstanding when 1003 is asked for. Both requests are still
    // sent, and 1001's answer must not be what the board ends on.
    slow.delayMs = 200;
    service->script("memberSignDetail", slow);
    board->getMemberSignDetail(1001);
    board->getMemberSignDetail(1003);
    EXPECT_TRUE(QTest::qWaitFor([&] { return board->member().id == 1003; }, 5000));
    waitIdle("memberSignDetail");
    EXPECT_EQ(board->member().name, QStringLiteral("王子轩"));
    EXPECT_EQ(board->mistakeCount(), 0);
    EXPECT_EQ(board->totalMinutes(), QStringLiteral("45"));
    EXPECT_EQ(service->requestsFor("memberSignDetail").size(), 2);
}

TEST_F(CourseDetailControllerTest, ADetailFillsEveryPartAndAnEmptyMemberHasNoRecords) {
    board->getMemberSignDetail(1001);
    waitIdle("memberSignDetail");
    EXPECT_EQ(board->mistakeCount(), 3);
    EXPECT_EQ(board->totalMinutes(), QStringLiteral("1.30"));
    EXPECT_EQ(board->learnList.size(), 3);
    EXPECT_EQ(board->signDetailList.size(), 2);
    // The lists still hold 1001's 3 and 2 rows at this point, so finding them empty afterwards
    // shows that a new detail replaces the old records.
    board->getMemberSignDetail(1004);
    waitIdle("memberSignDetail");
    EXPECT_EQ(board->member().name, QStringLiteral("陈一诺"));
    EXPECT_TRUE(board->enrollList.isEmpty());
    EXPECT_TRUE(board->learnList.isEmpty());
    EXPECT_TRUE(board->signDetailList.isEmpty());
}

// The text before the dot is hours and after it minutes; without a dot the whole is minutes. A
// zero hour part is left out and the minutes then lose their leading zero, so "0.05" gives 5
// minutes, while "10.05" keeps "05" after the hours.
TEST(CourseDetailTexts, StudyTime) {
    const std::pair<const char*, const char*> cases[] = {
        {"1.30", "1小时30分钟"}, {"0.05", "5分钟"}, {"2.00", "2小时"}, {"45", "45分钟"},
        {"0.30", "30分钟"},      {"0.00", ""},      {"", "分钟"},       {"10.05", "10小时05分钟"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CourseDetailController::studyTimeText(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

// The extension is added only when ".pdf" appears nowhere in the name, so "a.pdf.bak" stays as it
// is.
TEST(CourseDetailTexts, PrintFileNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"学案03.pdf", "学案03.pdf"}, {"Unit1 练习二", "Unit1 练习二.pdf"}, {"a.pdf.bak", "a.pdf.bak"}, {"", ".pdf"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CourseDetailController::printFileName(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}
}
