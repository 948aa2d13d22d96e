/*
 * Drives the class board through hovers and taps and checks its two card sections, the flash after
 * a sign-in or sign-out, the print panel under a card's button and the live status that a timer
 * refreshes. The page and the tests share one controller, which holds the lists, the highlight and
 * the print requests; it leaves the registry when the page is deleted. Requests go to a service
 * double, so a test waits for each one by name before reading the cards or panels. Two table tests
 * check the status and time texts without a board.
 */
#include "class_board_fixture.h"
#include "common/widget/overlay_layer.h"
#include "common/widget/tap_area.h"
#include "pages/home/home_page_table.h"
#include "pages/course_detail/course_detail_card.h"
#include "pages/course_detail/course_detail_card_status.h"
#include "pages/course_detail/course_detail_controller.h"
#include "pages/course_detail/course_detail_page.h"
#include "pages/course_detail/course_detail_print_dialog.h"
#include "support/quick_taps.h"
#include "support/screenshot.h"

#include <QLabel>

namespace {
using Json = ServiceDouble::Json;
using Sign = model::member_sign_list_model::Sign;
using CacheData = model::member_sign_list_model::CacheData;

class CourseDetailPageTest : public ClassBoardTest {
protected:
    // Sends the enter event straight to the card, so no real pointer is needed. The same point is
    // given in the card's, the window's and the screen's coordinates, as the event takes all
    // three.
    void hover(CourseDetailCard* card) {
        QEnterEvent enter(QPointF(5, 5), card->mapTo(root.get(), QPointF(5, 5)), card->mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(card, &enter);
        settle();
    }
    // Returns a list instead of the first match so that a test can prove that exactly one panel is
    // open, or none.
    QList<CourseDetailPrintDialog*> panels() const {
        QList<CourseDetailPrintDialog*> out;
        for (auto* d : root->findChildren<CourseDetailPrintDialog*>())
            if (!d->isHidden() && d->isVisible()) out.append(d);
        return out;
    }
    // Needs all panels closed beforehand: with one open, a tap on a print button only closes it.
    // The card's print button has to be there to tap, which depends on the member.
    void openPanel(qint64 memberId) {
        tapOn(page->cardOf(memberId)->printButton());
        waitIdle("memberSignPrintList");
    }
    // Keeps the order of the cards, so comparing the lists also checks the sorting. A missing name
    // becomes an empty string.
    static QStringList names(const QList<CourseDetailCard*>& cards) {
        QStringList out;
        for (auto* c : cards) out.append(c->sign()->name.value_or(QString()));
        return out;
    }
};

TEST_F(CourseDetailPageTest, ShowsCountsBothSectionsAndTheLiveStatus) {
    EXPECT_EQ(page->countsText(), QStringLiteral("所有会员 68  今日预约 9  签到人数 3"));
    // Section 0 holds the signed members and section 1 those still to be signed. The ids do not
    // follow the order shown: 王子轩 is 1003 and comes before 张雨涵, 1002.
    EXPECT_EQ(names(page->cards(0)), (QStringList{"李思源", "王子轩", "张雨涵"}));
    EXPECT_EQ(names(page->cards(1)), (QStringList{"刘浩然", "陈一诺"}));
    EXPECT_TRUE(page->signHeading()->isVisible());
    EXPECT_TRUE(page->waitHeading()->isVisible());
    EXPECT_EQ(page->cardOf(1001)->statusText(), QStringLiteral("正在学习：学案03 学校生活"));
    EXPECT_EQ(page->cardOf(1003)->statusText(), QStringLiteral("在非学习页面停留"));
    EXPECT_EQ(page->cardOf(1002)->statusText(), QStringLiteral("今日完成单词测试2次，学习92分钟"));
    EXPECT_TRUE(page->cardOf(1001)->printButton()->isVisible());
    EXPECT_FALSE(page->cardOf(1003)->printButton()->isVisible());
    // The sign button stays hidden until the card is hovered.
    EXPECT_FALSE(page->cardOf(1005)->signButton()->isVisible());
    screenshot::save(root.get(), QStringLiteral("course_detail_board_1920x1080"));
}

TEST_F(CourseDetailPageTest, OnlyToBeSignedMembersShowOneSection) {
    // The answer has neither counts nor a signed list: the counts have to fall to 0 and the first
    // heading has to go, instead of keeping what the board showed before.
    service->script("memberSignList",
                    withEntry({{"data", {{"no_sign", {{{"member_id", 9}, {"name", "甲"}, {"enroll", 0}}}}}}}));
    page->controller()->getMemberSignList();
    waitIdle("memberSignList");
    EXPECT_FALSE(page->signHeading()->isVisible());
    EXPECT_TRUE(page->waitHeading()->isVisible());
    EXPECT_EQ(page->countsText(), QStringLiteral("所有会员 0  今日预约 0  签到人数 0"));
    EXPECT_EQ(page->cardOf(9)->statusText(), QStringLiteral("未预约"));
}

TEST_F(CourseDetailPageTest, SigningInByTheHoverButtonMovesTheCardAndFlashesIt) {
    CourseDetailCard* card = page->cardOf(1005);
    hover(card);
    ASSERT_TRUE(card->signButton()->isVisible());
    // The same object must survive the hover, since the pointer taken before it is used for the
    // tap that follows.
    EXPECT_EQ(page->cardOf(1005), card) << "a hover redraws in place";
    tapOn(card->signButton());
    // Signing in sends the update and then reloads the list; the sections are only right after the
    // second request.
    waitIdle("memberSignUpdate");
    waitIdle("memberSignList");
    ASSERT_EQ(service->requestsFor("memberSignUpdate").size(), 1);
    EXPECT_EQ(service->requestsFor("memberSignUpdate")[0].param, (Json{{"member_id", 1005}, {"partner_id", 101}}));
    // Member 1005, 刘浩然, left the waiting section and comes last among the signed.
    EXPECT_EQ(names(page->cards(0)), (QStringList{"李思源", "王子轩", "张雨涵", "刘浩然"}));
    EXPECT_EQ(page->controller()->highlightMemberId(), 1005);
    // Waits for the flash to pass its halfway value, which proves that it really runs and not just
    // that a highlight is set.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->flashValue() > 0.5; }, 2000));
    // Two flashes of 600 ms, then the highlight ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->controller()->highlightMemberId() == -1; }, 3000));
    EXPECT_EQ(page->controller()->flashCount, 2);
}

// Signing out a signed-in member on a slow board: the reloaded card flashes,
// not the one it replaces.
TEST_F(CourseDetailPageTest, SigningOutOnASlowBoardFlashesTheReloadedCard) {
    CourseDetailCard* card = page->cardOf(1001);
    hover(card);
    ASSERT_TRUE(card->signButton()->isVisible());
    service->script("memberSignList", delayed(1500));
    tapOn(card->signButton());
    waitIdle("memberSignUpdate");
    // Makes sure that the wait below falls within the reload: 300 ms of the 1500 ms delay.
    ASSERT_TRUE(agent().isInFlight(QStringLiteral("memberSignList")));
    QTest::qWait(300);
    EXPECT_EQ(page->flashValue(), 0.0) << "nothing to flash while the board reloads";
    waitIdle("memberSignList");
    // The highlight has to outlast the reload, as the new card takes its flash from it.
    EXPECT_EQ(page->controller()->highlightMemberId(), 1001);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->flashValue() > 0.5; }, 1000));
}

TEST_F(CourseDetailPageTest, AHighlightedToBeSignedCardNeverFlashes) {
    // Member 1004 is in the waiting section. The highlight is set on the controller directly, so
    // no sign-in moves the card first.
    page->controller()->highlightMemberId = 1004;
    QTest::qWait(100);
    EXPECT_EQ(page->flashValue(), 0.0);
}

TEST_F(CourseDetailPageTest, ThePanelListsTheMembersRequestsAndFollowsTheTicks) {
    openPanel(1001);
    ASSERT_EQ(panels().size(), 1);
    CourseDetailPrintDialog* panel = panels().first();
    // All three requests start out ticked, which is why the button offers to clear them ("取消全选").
    // Unticking a single row is enough to turn it into "全选".
    ASSERT_EQ(panel->rows().size(), 3);
    EXPECT_EQ(panel->selectAllText(), QStringLiteral("取消全选"));
    tapOn(panel->rows()[1]);
    EXPECT_EQ(panel->selectAllText(), QStringLiteral("全选"));
    screenshot::save(root.get(), QStringLiteral("course_detail_print_panel_1920x1080"));
    // Ticks the row again, so that the tap on the button below finds everything ticked and clears
    // all three.
    tapOn(panel->rows()[1]);
    EXPECT_EQ(panel->selectAllText(), QStringLiteral("取消全选"));
    tapOn(panel->selectAllButton());
    QList<bool> ticks;
    // Read from the controller and not from the rows, to show that the panel's ticks reach the
    // list that printing and deleting work on.
    for (const auto& item : page->controller()->printList(1001).items()) ticks.append(item.isSelected);
    EXPECT_EQ(ticks, (QList<bool>{false, false, false}));
    tapOn(panel->printButton());
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("请选择选项")});
    dismissToasts();
    // A second tap on the print button closes the panel.
    tapOn(page->cardOf(1001)->printButton());
    EXPECT_TRUE(panels().isEmpty());
    EXPECT_FALSE(page->controller()->isPrintPanelShown(QStringLiteral("1001")));
}

// The panel takes its design size at every window size, under its button.
TEST_F(CourseDetailPageTest, ThePanelIsItsDesignSizeUnderTheButton) {
    for (const QSize size : {QSize(1920, 1080), QSize(1280, 720)}) {
        SCOPED_TRACE(size.width());
        resizeWindow(size);
        openPanel(1001);
        ASSERT_EQ(panels().size(), 1);
        CourseDetailPrintDialog* panel = panels().first();
        EXPECT_EQ(panel->size(), QSize(su::wi(280), su::hi(322)));
        QWidget* button = page->cardOf(1001)->printButton();
        // The middle of the button's lower edge is the anchor: the panel's left edge has to meet
        // it within a pixel, and its top may lie up to a scaled 4 below it, with one pixel allowed
        // for rounding.
        const QPoint below = button->mapTo(root.get(), QPoint(button->width() / 2, button->height()));
        const QPoint at = panel->mapTo(root.get(), QPoint(0, 0));
        EXPECT_LE(std::abs(at.x() - below.x()), 1);
        EXPECT_GE(at.y(), below.y());
        EXPECT_LE(at.y() - below.y(), su::hi(4) + 1);
        // Closes the panel before the next size, since the next openPanel() would otherwise close
        // it instead of opening one.
        tapOn(page->cardOf(1001)->printButton());
        ASSERT_TRUE(panels().isEmpty());
    }
}

TEST_F(CourseDetailPageTest, DeletingFromThePanelRemovesTheTickedRequests) {
    openPanel(1002);
    CourseDetailPrintDialog* panel = panels().first();
    // The panel opens with both requests ticked, so this tap takes 9910 out and leaves 9911 as the
    // one to delete.
    tapOn(panel->rows()[0]);
    tapOn(panel->deleteButton());
    waitIdle("printCommit");
    waitIdle("memberSignPrintList");
    waitIdle("memberSignRefresh");
    ASSERT_EQ(service->requestsFor("printCommit").size(), 1);
    // The ids travel as a list written into a string. A deletion reports status 2 without a member
    // id, whereas a print reports status 1 with one.
    EXPECT_EQ(service->requestsFor("printCommit")[0].param, (Json{{"ids", "[9911]"}, {"status", 2}}));
    // The panel pointer from before the deletion is still used: the panel stays open and takes the
    // reloaded list.
    ASSERT_EQ(panel->rows().size(), 1);
    EXPECT_EQ(page->controller()->printList(1002).at(0).id, 9910);
    EXPECT_TRUE(page->controller()->printList(1002).at(0).isSelected);
    EXPECT_EQ(panel->selectAllText(), QStringLiteral("全选"));
}

// A double tap on "删除" while its report is on its way reports it once.
TEST_F(CourseDetailPageTest, ADoubleTapOnDeleteReportsOnce) {
    openPanel(1002);
    CourseDetailPrintDialog* panel = panels().first();
    tapOn(panel->rows()[0]);
    // Holds the first report back for 400 ms, so that the second tap arrives while it is still on
    // its way.
    service->script("printCommit", delayed(400));
    QWidget* button = panel->deleteButton();
    // The pair of taps goes to the window, so the button's centre is first mapped to root's
    // coordinates.
    quick_taps::pair(root->windowHandle(), button->mapTo(root.get(), button->rect().center()));
    waitIdle("printCommit");
    waitIdle("memberSignPrintList");
    waitIdle("memberSignRefresh");
    EXPECT_EQ(service->requestsFor("printCommit").size(), 1);
}

TEST_F(CourseDetailPageTest, TwoCardsKeepTheirOwnRequests) {
    openPanel(1001);
    ASSERT_EQ(panels().size(), 1);
    EXPECT_EQ(panels().first()->rows().size(), 3);
    // The first tap elsewhere closes the open panel.
    tapOn(page->cardOf(1002)->printButton());
    EXPECT_TRUE(panels().isEmpty());
    openPanel(1002);
    ASSERT_EQ(panels().size(), 1);
    EXPECT_EQ(panels().first()->rows().size(), 2);
    // The controller keeps one list per member: opening the panel of 1002 must not replace or
    // empty the three requests of 1001.
    EXPECT_EQ(page->controller()->printList(1001).size(), 3);
    EXPECT_EQ(page->controller()->printList(1002).at(0).memberId, 1002);
}

TEST_F(CourseDetailPageTest, AMemberWithoutRequestsShowsTheEmptyState) {
    // Puts live data with print set to 1 on member 1005 through the controller, without a refresh
    // request, before the panel is opened.
    page->controller()->cacheDataList.assign({CacheData{.memberId = 1005, .print = 1}});
    page->controller()->toSetSignAndNoSignDataStatus();
    openPanel(1005);
    ASSERT_EQ(panels().size(), 1);
    EXPECT_TRUE(panels().first()->showsEmptyState());
    // With no rows, deleting ends in the same message as having nothing ticked.
    tapOn(panels().first()->deleteButton());
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("请选择选项")});
}

TEST_F(CourseDetailPageTest, AStoreSwitchClosesThePanelsAndLeavingThePageClosesTheRest) {
    openPanel(1001);
    page->controller()->closeDialog();
    settle();
    EXPECT_TRUE(panels().isEmpty());
    openPanel(1002);
    delete page;
    // The fixture's pointer is cleared with the page, as the helpers reach the board through it.
    page = nullptr;
    settle();
    EXPECT_TRUE(panels().isEmpty());
    EXPECT_FALSE(registry().isRegistered<CourseDetailController>());
}

// One row of the table: tag is the section the card stands in, 0 for signed and 1 for waiting, and
// an empty live means that no live data is there at all. The name is printed when the row fails.
struct StatusCase {
    const char* name;
    int tag;
    Sign sign;
    std::optional<CacheData> live;
    CardStatus want;
};

TEST(CourseDetailCardStatusTable, StatusBars) {
    using namespace CourseDetailCardStatus;
    // The section decides first, then isSign, then the live data. No live data and logged off are
    // different cases: a signed member gets "online" with an empty text in the first and "未上机" in
    // the second. For signed members off study, timeDiff 12 gives "12分钟"; for those signed out,
    // timeDiffAll 92 gives "共92分钟".
    const StatusCase cases[] = {
        {"waiting, at a computer", 1, {.enroll = 1}, CacheData{.login = 1}, {"remind", "请签到：会员已上机", kRed}},
        {"waiting, booked, off", 1, {.enroll = 1, .enrollTime = "14:30:00"}, CacheData{.login = 0},
         {"pre_book", "预约时间", kGrey, QString("14:30")}},
        {"waiting, booked, no live", 1, {.enroll = 1}, std::nullopt, {"pre_book", "预约时间", kGrey}},
        {"waiting, not booked", 1, {}, std::nullopt, {"pre_book", "未预约", kGrey}},
        {"signed, no live", 0, {.isSign = 1}, std::nullopt, {"online", "", kGrey}},
        {"signed, logged off", 0, {.isSign = 1}, CacheData{.login = 0}, {"un_online", "未上机", kGrey}},
        {"signed, off study", 0, {.isSign = 1}, CacheData{.login = 1, .timeDiff = 12, .type = 2},
         {"remind", "在非学习页面停留", kRed, QString("12分钟"), kRed}},
        {"signed, studying", 0, {.isSign = 1}, CacheData{.login = 1, .content = "学习中", .type = 1},
         {"online", "学习中", kGreen, QString(""), kGreen}},
        {"out, no live", 0, {.isSign = 0}, std::nullopt, {"un_online", "未上机", kGrey}},
        {"out, still on", 0, {.isSign = 0}, CacheData{.login = 1, .contentAll = "总结"}, {"remind", "已签退：会员未下机", kRed}},
        {"out, on, no summary", 0, {.isSign = 0}, CacheData{.login = 1}, {"remind", "未上机", kRed}},
        {"out, summary", 0, {.isSign = 0}, CacheData{.login = 0, .timeDiffAll = 92, .contentAll = "总结"},
         {"un_online", "总结", kGrey, QString("共92分钟")}},
    };
    for (const auto& c : cases) {
        Sign sign = c.sign;
        // The pointer is set only when the row has live data, so the other rows reach of() without
        // any.
        if (c.live) sign.cacheData = std::make_shared<CacheData>(*c.live);
        EXPECT_EQ(of(sign, c.tag), c.want) << c.name;
    }
}

// isSign picks the second half: 1 gives "待签退", otherwise the sign-out time is shown. Seconds are
// dropped, "11:02:33" to "11:02", while "9:30" stays unpadded. An empty Sign keeps both labels
// with nothing after them.
TEST(CourseDetailCardStatusTable, SignTimes) {
    using CourseDetailCardStatus::signTimes;
    EXPECT_EQ(signTimes(Sign{.signInTime = "08:52:10", .isSign = 1}), QStringLiteral("签到 08:52  待签退"));
    EXPECT_EQ(signTimes(Sign{.signInTime = "9:30", .signOutTime = "11:02:33", .isSign = 0}),
              QStringLiteral("签到 9:30  签退 11:02"));
    EXPECT_EQ(signTimes(Sign{}), QStringLiteral("签到   签退 "));
}
}

namespace {
// The live status comes back every minute while the board is shown, the
// first time a minute after it opened, and never once the board has gone.
TEST_F(CourseDetailPageTest, TheLiveStatusRefreshesEveryMinuteUntilTheBoardGoes) {
    // This refers into the controller, so it must not be used once the page is deleted below.
    QTimer& timer = page->controller()->refreshTimer;
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), CourseDetailController::kRefreshIntervalMs);
    EXPECT_EQ(CourseDetailController::kRefreshIntervalMs, 60 * 1000);
    // Leaves five seconds for the set-up since the board opened, while still proving that the
    // first refresh is almost a full minute away.
    EXPECT_GT(timer.remainingTime(), 55 * 1000);
    EXPECT_EQ(sent("memberSignRefresh"), 0);
    EXPECT_EQ(page->cardOf(1001)->statusText(), QStringLiteral("正在学习：学案03 学校生活"));

    // A minute passes in a tenth of a second from here.
    timer.start(100);
    // Waits for two refreshes, as a timer that fired only once would also give the first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent("memberSignRefresh") >= 2; }, 5000));
    waitIdle("memberSignRefresh");
    EXPECT_EQ(page->cardOf(1001)->statusText(), QStringLiteral("正在测试：Unit1 练习二"));
    EXPECT_EQ(page->cardOf(1003)->statusText(), QStringLiteral("正在学习：Unit2 练习一"));

    delete page;
    page = nullptr;
    settle();
    EXPECT_FALSE(registry().find<CourseDetailController>());
    // Lets a refresh that was already on its way end, so that the count taken next is final unless
    // the timer still runs.
    waitIdle();
    const int refreshes = sent("memberSignRefresh");
    // Four periods of the shortened 100 ms timer: one that had survived the page would have sent
    // more by then.
    QTest::qWait(400);
    EXPECT_EQ(sent("memberSignRefresh"), refreshes);
}
}  // namespace
