// A refund started from a pay-record card, as staff meet it on the members
// page: the member, "缴费记录", a card's "退费", the amount, "确认".

#include "common/widget/border_line_button.h"
#include "common/widget/button_submit.h"
#include "common/widget/input_text_field.h"
#include "pages/home/home_page_table.h"
#include "pages/members/dialog/information/pay_records/pay_record_card.h"
#include "pages/members/dialog/information/pay_records/pay_records_page.h"
#include "pages/members/dialog/member_info_dialog.h"
#include "pages/members/dialog/member_info_tab_bar.h"
#include "pages/members/dialog/refund_dialog.h"
#include "pages/members/members_page.h"
#include "pages/members/members_page_style.h"
#include "pages/members/members_phase_row.h"
#include "pages/members/members_table_row.h"
#include "pages/members/provider/member_dialog_manager.h"
#include "pages/members/provider/member_result_toast.h"
#include "common/widget/overlay_layer.h"
#include "support/screenshot.h"
#include "tab_fixture.h"

#include <QLineEdit>

namespace {

// Plays the refund through the real members page, so the list, the panels and the dialog manager
// work together. Dialogs are looked up in the overlay at each step, because the flow closes one
// panel and opens another.
class RefundFlowTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        page = showPage(HomePages::buildAs<MembersPage>(HomePages::kMembersMenuId, pageArea()));
        // The page may register its controller a little after it is shown. Without this wait the
        // list request might not have started, and waiting for it to end would return too early.
        ASSERT_TRUE(QTest::qWaitFor([] { return registry().isRegistered<MembersController>(); }, 5000));
        waitIdle("memberList");
    }
    // The order matters: the toast runs out, open requests end, and only then are the dialogs
    // dismissed, so no late reply opens a panel again. The dialog manager is a singleton that
    // outlives the test, so its dialogs must be gone before the page is taken down.
    void TearDown() override {
        QTest::qWait(int(MemberDialogManager::kResultToastDuration.count()) + 100);
        waitIdle();
        MemberDialogManager::instance().dismissAllMemberDialog();
        settle();
        PageTest::TearDown();
    }
    // A closed entry can stay in the overlay's list for a while, so removed ones are skipped. Of
    // several live panels the last in the list is taken, which matters when a panel is reopened.
    MemberInfoDialog* info() const {
        MemberInfoDialog* found = nullptr;
        for (OverlayEntryWidget* entry : OverlayLayer::of(root.get())->entries())
            if (auto* d = entry->findChild<MemberInfoDialog*>(); d && !entry->isRemoved()) found = d;
        return found;
    }
    RefundDialog* refundDialog() const {
        for (OverlayEntryWidget* entry : OverlayLayer::of(root.get())->entries())
            if (auto* d = entry->findChild<RefundDialog*>(); d && !entry->isRemoved()) return d;
        return nullptr;
    }
    QStringList resultToasts() const {
        QStringList out;
        for (OverlayEntryWidget* entry : OverlayLayer::of(root.get())->entries())
            if (auto* t = entry->findChild<MemberResultToast*>(); t && !entry->isRemoved()) out.append(t->text());
        return out;
    }
    // Null when no panel is open and also when the panel shows another tab, so it can be polled
    // while panels change.
    PayRecordsPage* payments() const {
        return info() ? qobject_cast<PayRecordsPage*>(info()->shownPage()) : nullptr;
    }
    // Opens member 1001 (second row of the third phase) on the payments tab.
    void openPayments() {
        tapOn(page->phaseRow()->chips().at(2));
        // Choosing a phase loads the list again, and the row tapped next has to come from the new
        // list.
        waitIdle("memberList");
        tapOn(page->rows().at(1)->cell(MembersStyle::kRecord));
        waitIdle("memberGet");
        ASSERT_TRUE(info());
        MemberInfoTabBar* bar = info()->tabBar();
        // The tab is tapped by the rectangle of its title in the bar, at index 4, the payments
        // tab.
        tapAt(bar, bar->titleRect(4).center());
        ASSERT_TRUE(payments());
        // payments() is called anew on each poll, so no pointer is kept across a change of panel.
        ASSERT_TRUE(QTest::qWaitFor([&] { return payments() && payments()->cards().size() == 3; }, 5000));
        settle();
    }
    // Needs an open refund dialog, as the result of refundDialog() is used without a check.
    void typeAmount(const QString& amount) {
        auto* edit = qobject_cast<QLineEdit*>(refundDialog()->amountInput()->editor());
        retype(edit, amount);
    }

    MembersPage* page = nullptr;
};

TEST_F(RefundFlowTest, ACardsRefundEndsWithTheCardRefundedAndARefusalKeepsTheInput) {
    openPayments();
    tapOn(payments()->cards().at(0)->refundButton());
    ASSERT_TRUE(refundDialog());
    EXPECT_FALSE(info()) << "the refund panel replaces the information panel";

    // Stands in for the service's refusal. Its errMsg is the text the toast must show unchanged.
    service->script("memberRefund", withEntry(DJson{{"errno", 1}, {"errMsg", "退费失败，请稍后再试"}}));
    typeAmount(QStringLiteral("200"));
    tapOn(refundDialog()->confirmButton());
    waitIdle("memberRefund");
    EXPECT_EQ(resultToasts(), QStringList{QStringLiteral("退费失败，请稍后再试")});
    ASSERT_TRUE(refundDialog()) << "a refusal keeps the refund panel";
    EXPECT_EQ(qobject_cast<QLineEdit*>(refundDialog()->amountInput()->editor())->text(), QStringLiteral("200"));
    // The refusal's toast has to be gone first, because the check after the second try expects the
    // success message to be the only one.
    QTest::qWait(int(MemberDialogManager::kResultToastDuration.count()) + 100);

    // Confirmed again without typing, so this try also proves that the kept amount is what gets
    // sent. The double now gives its normal answer.
    tapOn(refundDialog()->confirmButton());
    waitIdle("memberRefund");
    const DJson sentRefund = service->requestsFor("memberRefund").last().param;
    // A key that is absent gives null here, so the comparison fails with a message. The amount
    // goes out as the typed text "200", not as a number.
    EXPECT_EQ(sentRefund.value("id", DJson()), 7001);
    EXPECT_EQ(sentRefund.value("money", DJson()), "200");
    EXPECT_EQ(resultToasts(), QStringList{QStringLiteral("退费成功")});
    EXPECT_FALSE(refundDialog());

    ASSERT_TRUE(QTest::qWaitFor([&] { return payments() != nullptr; }, 5000)) << "back on the payments tab";
    // The panel that comes back must be on the tab the refund was started from.
    EXPECT_EQ(info()->shownTab(), 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return payments() && payments()->cards().size() == 3; }, 5000));
    settle();
    // The first card is still record 7001, now loaded from the service as refunded: no button, and
    // the refund money is the amount that was typed.
    PayRecordCard* card = payments()->cards().at(0);
    EXPECT_TRUE(card->texts().refunded);
    EXPECT_FALSE(card->refundButton());
    EXPECT_EQ(card->texts().refundMoney, QStringLiteral("200"));
    EXPECT_TRUE(payments()->controller()) << "the reopened tab's controller is alive";
    screenshot::save(info(), QStringLiteral("member_info_tab4_after_refund"));
}

TEST_F(RefundFlowTest, AReopenedPanelsShownTabKeepsAControllerAndListsItsRecords) {
    openPayments();
    // Taken from the first panel before it is replaced, because info() gives a different panel
    // after each reopening.
    const auto member = info()->member();
    // Reopened twice in a row, as the edit flow does: the pages of the first
    // two panels are deleted later, after the newest one was built.
    for (int i = 0; i < 2; ++i) MemberDialogManager::instance().showMemberInfoDialog(nullptr, nullptr, member, {}, {}, 4);
    MemberDialogManager::instance().showMemberInfoDialog(nullptr, page, member, {}, {}, 4);
    settle();
    // Leaves time for the earlier panels' pages to be deleted, which is the moment when they could
    // take the newest controller with them.
    QTest::qWait(50);
    ASSERT_TRUE(payments());
    ASSERT_TRUE(payments()->controller());
    EXPECT_TRUE(QTest::qWaitFor([&] { return payments() && payments()->cards().size() == 3; }, 5000));
    // The registry must hold the controller of the page on show, so the older pages removed no
    // more than their own.
    EXPECT_EQ(registry().find<PayRecordsController>(), payments()->controller());
}

}  // namespace
