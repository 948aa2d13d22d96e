/*
 * Checks how a payment record becomes text and how the page lists the records as cards. The first
 * test goes from JSON through the model to the card's texts without a widget; the others build
 * pages against the service double and read the cards made from its reply. A card's refund button
 * ends in the callback handed to the page, which the fixture uses to collect the record and the
 * member. The page works through a controller kept in the registry, so replacing and deleting
 * pages in different orders is tested as well.
 */
#include "common/widget/border_line_button.h"
#include "common/widget/elided_label.h"
#include "pages/members/dialog/information/pay_records/pay_record_card.h"
#include "pages/members/dialog/information/pay_records/pay_records_page.h"
#include "common/screen_util.h"
#include "support/screenshot.h"
#include "support/shown_text.h"
#include "tab_fixture.h"

#include <QLabel>
#include <QScrollArea>

namespace {

using model::pay_records_model::PayRecordsModel;

// Takes the same way as a service reply, through the model, so absent keys and empty strings stay
// distinct up to the point where the texts are made.
PayRecordTexts textsOf(const char* json) { return PayRecordTexts::of(PayRecordsModel::fromJson(DJson::parse(json))); }

TEST(PayRecordTexts, AbsentAndEmptyValuesReadAsTheCardShowsThem) {
    struct Case {
        const char* json;
        bool trial;
        bool refunded;
        QString period;
        QString hours;
        QString note;
    };
    // Only a trial value of 1 counts as a trial; 0 and 2 do not. A date that is empty or absent
    // reads "--", as do absent hours. The note keeps the two apart: an empty one shows just its
    // label, an absent one shows "无".
    const Case cases[] = {
        {R"({"trial": 1, "begin_date": "2024-09-02", "end_date": "2025-06-30", "lesson_times": 48, "note": "暑期班"})",
         true, false, QStringLiteral("课程期限：2024-09-02 至 2025-06-30"), QStringLiteral("总计课时：48"),
         QStringLiteral("备注：暑期班")},
        {R"({"trial": 0, "type": "退费", "begin_date": "2024-07-10", "end_date": "", "note": ""})", false, true,
         QStringLiteral("课程期限：2024-07-10 至 --"), QStringLiteral("总计课时：--"), QStringLiteral("备注：")},
        {R"({"trial": 2, "type": "正常"})", false, false, QStringLiteral("课程期限：-- 至 --"),
         QStringLiteral("总计课时：--"), QStringLiteral("备注：无")},
        {R"({})", false, false, QStringLiteral("课程期限：-- 至 --"), QStringLiteral("总计课时：--"),
         QStringLiteral("备注：无")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const PayRecordTexts t = textsOf(c.json);
        EXPECT_EQ(t.trial, c.trial);
        EXPECT_EQ(t.refunded, c.refunded);
        EXPECT_EQ(t.period, c.period);
        EXPECT_EQ(t.hours, c.hours);
        EXPECT_EQ(t.note, c.note);
    }
    // A refund with some values left out: the money and operator given are shown, while the absent
    // refund time and the absent paid amount read "--" and the absent refund note reads "无".
    const PayRecordTexts refund = textsOf(R"({"type": "退费", "refund_money": "1200.00", "refund_operator": "赵敏"})");
    EXPECT_EQ(refund.refundMoney, QStringLiteral("1200.00"));
    EXPECT_EQ(refund.refundOperator, QStringLiteral("经办人：赵敏"));
    EXPECT_EQ(refund.refundTime, QStringLiteral("退费时间：--"));
    EXPECT_EQ(refund.refundNote, QStringLiteral("备注：无"));
    EXPECT_EQ(refund.money, QStringLiteral("--"));
}

class PayRecordsPageTest : public TabTest {
protected:
    // Opens the page with a callback that stores what a refund button passes on. It waits for one
    // more request than before and then for its end, so that a page opened second in a test is not
    // read before its own load.
    PayRecordsPage* open(const char* json = R"({"id": 1001, "name": "李思源"})") {
        const int before = sent("memberOrderList");
        auto* page = show(new PayRecordsPage(BoundController<PayRecordsController>::fresh(), member(json), [this](const PayRecordsPage::Record& r,
                                                                   const PayRecordsPage::Member& m) {
            refunds.append({r, m});
        }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return sent("memberOrderList") > before; }, 5000));
        waitIdle("memberOrderList");
        return page;
    }
    // Filled by the page's callback, one pair for each tap on a refund button, in the order of the
    // taps.
    QList<QPair<PayRecordsPage::Record, PayRecordsPage::Member>> refunds;
};

TEST_F(PayRecordsPageTest, ShowsOneCardPerRecordWithTrialBadgeRefundBlockAndButton) {
    PayRecordsPage* page = open();
    // Of the member's data only the id is sent; the name stays out of the request.
    EXPECT_EQ(lastParam("memberOrderList"), DJson::parse(R"({"id": 1001})"));
    const auto cards = page->cards();
    ASSERT_EQ(cards.size(), 3);
    EXPECT_FALSE(cards[0]->trialBadge());
    // The pointer is tested before it is used, so an absent badge fails the check without a crash.
    EXPECT_TRUE(cards[1]->trialBadge() && cards[1]->trialBadge()->isVisible());
    for (int i : {0, 1}) {
        EXPECT_TRUE(cards[i]->refundButton() && cards[i]->refundButton()->isVisible()) << i;
        EXPECT_FALSE(cards[i]->refundBlock()) << i;
    }
    // A refunded record swaps the button for the refund block, so the two do not appear together
    // on any of these three cards.
    EXPECT_FALSE(cards[2]->refundButton());
    ASSERT_TRUE(cards[2]->refundBlock());
    EXPECT_TRUE(cards[2]->refundBlock()->isVisible());
    EXPECT_EQ(cards[1]->findChild<ElidedLabel*>(QStringLiteral("note"))->fullText(), QStringLiteral("备注："));
    // The refund button is 80 x 30 and sits at the card's right, 20 in.
    const QRect button(cards[0]->refundButton()->mapTo(cards[0], QPoint(0, 0)), cards[0]->refundButton()->size());
    EXPECT_EQ(button.size(), QSize(su::wi(80), su::hi(30)));
    // QRect::right() is the last pixel inside, one less than left plus width. With a card 500 wide
    // and a gap of 20 it is 479, and the difference is 21. The tolerance of 2 takes this in along
    // with rounding.
    EXPECT_NEAR(cards[0]->width() - button.right(), su::w(20), 2);
    screenshot::save(host, QStringLiteral("member_info_tab4_pay_records"));

    tapOn(cards[1]->refundButton());
    ASSERT_EQ(refunds.size(), 1);
    // The tap was on the second card, so its own record 7002 must arrive, together with the member
    // the page was opened for.
    EXPECT_EQ(refunds[0].first->id, 7002);
    EXPECT_EQ(refunds[0].second->id, 1001);
}

TEST_F(PayRecordsPageTest, AChangeOfTheScreenUnitsRemakesTheCardsAtTheNewSizes) {
    PayRecordsPage* page = open();
    ASSERT_EQ(page->cards().size(), 3);
    // Three quarters of 1920 x 1080, so a design width of 80 becomes 60.
    ScreenUtil::instance().setWindowSize(QSize(1440, 810));
    settle();
    const auto cards = page->cards();
    ASSERT_EQ(cards.size(), 3) << "the same records";
    ASSERT_TRUE(cards[0]->refundButton());
    EXPECT_EQ(cards[0]->refundButton()->size(), QSize(su::wi(80), su::hi(30)));
    // Makes sure that the units really changed. Otherwise the size check above would also pass
    // with cards that were not made again.
    EXPECT_NE(su::wi(80), 80);
    // Measured against the scrolled content and not the page, so the scroll position has no part
    // in it.
    EXPECT_EQ(cards[0]->mapTo(page->scrollArea()->widget(), QPoint(0, 0)), QPoint(su::wi(20), su::hi(16)))
        << "the list's margins follow too";
    // The remade cards must still be tied to the page's callback.
    tapOn(cards[1]->refundButton());
    EXPECT_EQ(refunds.size(), 1);
}

TEST_F(PayRecordsPageTest, AnErrorReplyOrNoRecordsShowNothing) {
    service->script("memberOrderList", refusal());
    EXPECT_TRUE(open()->cards().isEmpty());
    // The refusal above and this valid but empty list must look the same to staff: no cards.
    service->script("memberOrderList", withEntry(DJson{{"data", DJson::array()}}));
    EXPECT_TRUE(open(R"({"id": 1002})")->cards().isEmpty());
}

TEST_F(PayRecordsPageTest, ANewPageTakesOverTheControllerAndLoadsOnceTheOldLoadIsDone) {
    ServiceDouble::Scripted slow;
    // The delay keeps the first page's request running while the second page is built.
    slow.delayMs = 300;
    service->script("memberOrderList", slow);
    auto* first = show(new PayRecordsPage(BoundController<PayRecordsController>::fresh(), member(R"({"id": 1001})"), {}));
    // The second page must not be built before the first request is really on its way, or the two
    // loads would not overlap.
    ASSERT_TRUE(QTest::qWaitFor([&] { return agent().isInFlight(QStringLiteral("memberOrderList")); }, 5000));
    QPointer<PayRecordsController> old = first->controller();
    auto* second = show(new PayRecordsPage(BoundController<PayRecordsController>::fresh(), member(R"({"id": 1001})"), {}));
    // Checked straight after the second page is built, with the first page still there: taking
    // over removes the old controller at once.
    EXPECT_FALSE(old) << "the old page's controller is removed";
    EXPECT_EQ(registry().find<PayRecordsController>(), second->controller());
    // The old page goes last, after the registry already holds the new controller. Its clean-up
    // must leave that entry alone.
    delete first;
    settle();
    EXPECT_EQ(registry().find<PayRecordsController>(), second->controller()) << "the old page removes only its own";
    EXPECT_TRUE(QTest::qWaitFor([&] { return second->cards().size() == 3; }, 5000))
        << "its load waits until the name is free";
    // One request per page: the waiting load is neither dropped nor sent twice.
    EXPECT_EQ(sent("memberOrderList"), 2);
}

TEST_F(PayRecordsPageTest, TheServicesTextsShowAsTheyAreStoredBesideTheCardsOwnColours) {
    for (const QString& text : kMarkupLikeTexts) {
        SCOPED_TRACE(text.toStdString());
        const std::string t = text.toStdString();
        service->script("memberOrderList",
                        withEntry(DJson{{"data", DJson::array({DJson{{"id", 7001}, {"lesson", t}, {"operator", t},
                                                                      {"channel", t}, {"money", t}, {"note", t}}})}}));
        PayRecordsPage* page = open();
        ASSERT_EQ(page->cards().size(), 1);
        const QStringList shown = shownTexts(page->cards()[0]);
        // A text cut to its cell's width shows its start as stored, then "…".
        const auto showsStartOf = [&](const QString& full) {
            // A cut text must be longer than 6 with its "…", so that a label alone cannot pass.
            // The longest label, "支付方式：", has 5 characters and makes 6 with the "…", which is
            // refused; one character of the service's text must be visible too.
            for (const QString& s : shown)
                if (s == full || (s.endsWith(QChar(0x2026)) && s.size() > 6 && full.startsWith(s.chopped(1)))) return true;
            return false;
        };
        for (const QString& expected : {text, QStringLiteral("备注：") + text, QStringLiteral("经办人：") + text,
                                        QStringLiteral("支付方式：") + text})
            EXPECT_TRUE(showsStartOf(expected)) << expected.toStdString() << " in " << shown.join('|').toStdString();
        // The amount mixes the card's colour markup with the service's text.
        const QLabel* amount = page->cards()[0]->findChild<QLabel*>(QStringLiteral("amount"));
        ASSERT_TRUE(amount);
        EXPECT_TRUE(shownText(amount).endsWith(text)) << shownText(amount).toStdString();
        delete page;
        settle();
    }
}

}  // namespace
