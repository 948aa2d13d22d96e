/*
 * Runs the member detail flow from end to end against a scripted service: the detail panel, the
 * enrolment, refund and edit dialogs opened from it, and the way back to the panel. Tests start
 * the flow through the fixture's helpers, tap the dialogs on screen, wait for the named request to
 * finish, then check the requests sent, the toasts and the tab of the panel that returns. Counters
 * fed by the caller's callbacks tell leaving the flow from moving about inside it. The refund
 * helper needs a registered members controller, so a test either shows the panel first or
 * registers one itself. Reopening after a successful refund waits for its toast to end, which is
 * why several tests act during that time.
 */
#include "common/widget/input_text_field.h"
#include "common/widget/tap_area.h"
#include "pages/members/dialog/add_member_dialog.h"
#include "pages/members/dialog/member_info_dialog.h"
#include "pages/members/dialog/member_info_tab_bar.h"
#include "pages/members/dialog/refund_dialog.h"
#include "pages/members/members_controller.h"
#include "pages/members/provider/common_member_detail_show.h"
#include "common/widget/radio_select.h"
#include "pages/members/dialog/member_info_tab_bar.h"
#include "pages/members/dialog/apply_classes_dialog/apply_classes_dialog.h"
#include "pages/members/dialog/apply_classes_dialog/validity_date_field.h"
#include "common/widget/calendar_month_view.h"
#include "common/widget/members_select_pop.h"
#include "common/widget/members_select_menu_list.h"
#include "pages/members/provider/member_dialog_manager.h"
#include "pages/members/provider/member_result_toast.h"
#include "common/widget/members_select_menu_list.h"
#include "common/widget/members_select_pop.h"
#include "common/widget/button_submit.h"
#include "common/widget/underline_text.h"
#include "pages/members/dialog/dialog_fixture.h"
#include "support/screenshot.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>

namespace {

using model::members::Members;
using model::pay_records_model::PayRecordsModel;
using DJson = ServiceDouble::Json;

// The class board knows a member only by the id on its card.
CommonMemberDetailShow::Member boardMember() {
    auto member = std::make_shared<Members>();
    // With the id alone set, a name seen on the panel can only have come from the fetched member.
    member->id = 1001;
    return member;
}

// The id and operator_id return in the refund request as its id and staff_id.
CommonMemberDetailShow::Record paidCourse() {
    return std::make_shared<PayRecordsModel>(PayRecordsModel::fromJson(Json::parse(
        R"({"id": 7001, "lesson": "五年级英语同步精讲", "price": "6800.00", "operator_id": 13, "lesson_times": 48})")));
}

class DetailFlowTest : public DialogFlowTest {
protected:
    // Without a tab index the choice is left to the flow. The wait covers the member's own fetch
    // only; tests that also care about the member list wait for that separately.
    void show(std::optional<int> tabIndex = std::nullopt) {
        CommonMemberDetailShow::showMemberDetailsDialog(
            boardMember(), area, [this] { ++backs; }, [this] { ++scrims; },
            {.onSuccessRefresh = [this] { ++refreshes; }, .tabIndex = tabIndex});
        waitIdle("memberGet");
    }
    void refund() {
        // Looks the controller up without creating it, so one has to be registered by now.
        CommonMemberDetailShow::toPayRefund(
            registry().find<MembersController>(), area, paidCourse(), boardMember(), [this] { ++backs; },
            [this] { ++scrims; }, [this] { ++refreshes; });
        settle();
    }
    void confirmRefund(const QString& amount) {
        RefundDialog* dialog = shown<RefundDialog>();
        // A failed assertion leaves this helper only; the calling test carries on.
        ASSERT_TRUE(dialog);
        retype(qobject_cast<QLineEdit*>(dialog->amountInput()->editor()), amount);
        tapOn(dialog->confirmButton());
        waitIdle("memberRefund");
    }
    // The fixture's members name their source by its text, which the form
    // does not take for a choice: the user picks one.
    void pickSource(AddMemberDialog* form) {
        tapOn(form->sourceSelect());
        MembersSelectMenuList* list = form->sourceSelect()->menuList();
        ASSERT_NE(list, nullptr);
        // Row rectangles are relative to the list's viewport, so the tap is sent there. Index 1 is
        // the second row.
        tapAt(list->viewport(), list->rowRect(1).center());
    }

    // Counts the calls that tell the caller to reload; backs and scrims count the two ways of
    // leaving.
    int refreshes = 0;
};

TEST_F(DetailFlowTest, FetchesTheMemberAndShowsItOnTheAskedTabRegisteringAMembersControllerFirst) {
    // Makes sure the registration seen after show() was done by the flow and not by the fixture.
    ASSERT_FALSE(registry().isRegistered<MembersController>());
    show(4);
    EXPECT_TRUE(registry().isRegistered<MembersController>());
    // Registering the controller sets off a fetch of the member list, which is let finish before
    // the requests are checked.
    waitIdle("memberList");
    ASSERT_EQ(sent("memberGet"), 1);
    EXPECT_EQ(service->requestsFor("memberGet").last().param, DJson::parse(R"({"id": 1001})"));
    MemberInfoDialog* panel = shown<MemberInfoDialog>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->headName()->text(), QStringLiteral("李思源"));
    EXPECT_EQ(panel->shownTab(), 4);
    // "报课" replaces the panel with the enrolment panel.
    tapOn(panel->applyButton());
    EXPECT_TRUE(shown<ApplyClassesDialog>());
    EXPECT_FALSE(shown<MemberInfoDialog>());
}

TEST_F(DetailFlowTest, AnEnrolmentFromThePanelComesBackOnItsTabAndBackingOutOnTheTabLeft) {
    show();
    waitIdle("memberList");
    MemberInfoTabBar* bar = shown<MemberInfoDialog>()->tabBar();
    // The panel was opened without a tab, so coming back on 4 shows that the tab in use at the
    // time was remembered.
    tapAt(bar->content(), bar->titleRect(4).center());
    tapOn(shown<MemberInfoDialog>()->applyButton());
    waitIdle("memberEnrollFilter");
    ApplyClassesDialog* form = shown<ApplyClassesDialog>();
    ASSERT_TRUE(form);
    tapOn(form->backArrow());
    MemberInfoDialog* panel = waitForPanel(2);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->shownTab(), 4);
    EXPECT_EQ(backs, 0) << "backing out of the enrolment is not leaving the flow";

    tapOn(panel->applyButton());
    waitIdle("memberEnrollFilter");
    form = shown<ApplyClassesDialog>();
    ASSERT_TRUE(form);
    // A double-teacher enrolment comes back on the double-teacher tab.
    tapOn(form->modeChip(2));
    tapOn(form->trialChoice(1));
    // Typed keys need the focus on the amount's editor.
    form->amountInput()->editor()->setFocus();
    typeText(form->amountInput()->editor(), QStringLiteral("5"));
    tapOn(form->rowSelect(0, 2));
    tapAt(form->rowSelect(0, 2)->menuList()->viewport(), form->rowSelect(0, 2)->menuList()->rowRect(0).center());
    // The start is filled first, then the end. Both take today, which gives a period of a single
    // day.
    for (bool start : {true, false}) {
        tapOn(form->dateField(start));
        CalendarMonthView* calendar = form->dateField(start)->calendar();
        ASSERT_TRUE(calendar);
        tapAt(calendar, calendar->dayRect(QDate::currentDate()).center());
    }
    tapOn(form->channelSelect());
    tapAt(form->channelSelect()->menuList()->viewport(), form->channelSelect()->menuList()->rowRect(2).center());
    tapOn(form->confirmButton());
    waitIdle("memberEnroll");
    ASSERT_EQ(sent("memberEnroll"), 1);
    EXPECT_EQ(service->requestsFor("memberEnroll").last().param["app"], "qirn");
    // The third panel of this test, after the one from show() and the one that followed the back
    // arrow.
    panel = waitForPanel(3);
    ASSERT_TRUE(panel);
    // The panel came back at once, under "报名成功", which stays seen.
    ASSERT_EQ(toastTexts(), QStringList{QStringLiteral("报名成功")});
    EXPECT_TRUE(toastSeenOnTop(toasts().last()));
    EXPECT_EQ(panel->shownTab(), 3);
    EXPECT_FALSE(shown<ApplyClassesDialog>());
}

TEST_F(DetailFlowTest, LeavingThePanelTellsTheCallerWhichWayOnce) {
    show();
    tapOn(shown<MemberInfoDialog>()->backArrow());
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(scrims, 0);
    EXPECT_EQ(shown<MemberInfoDialog>(), nullptr);

    // The counters run on from the first half, so backs must stay at 1 while scrims goes from 0 to
    // 1.
    show();
    ASSERT_TRUE(shown<MemberInfoDialog>());
    // A point of the page beside the panel, where a tap counts as leaving by the scrim.
    tapAt(area, QPoint(40, 400));
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(scrims, 1);
    EXPECT_EQ(shown<MemberInfoDialog>(), nullptr);
}

TEST_F(DetailFlowTest, AMemberThatCannotBeFetchedOpensNothing) {
    // Scripted before show(), as the fetch goes out at once. The failure stays silent: no dialog
    // and no toast.
    service->script("memberGet", withEntry({{"errno", 404}, {"errMsg", "会员不存在"}}));
    show();
    EXPECT_TRUE(OverlayLayer::of(root.get())->entries().isEmpty());
    EXPECT_TRUE(toastTexts().isEmpty());
}

TEST_F(DetailFlowTest, ASuccessfulRefundClosesThePanelToastsRefreshesAndReopensOnPayments) {
    show();
    waitIdle("memberList");
    refund();
    // Every other member dialog closed as the refund panel opened.
    EXPECT_EQ(shown<MemberInfoDialog>(), nullptr);
    // Taken after the first list fetch has finished, so the one extra request further down belongs
    // to the refund.
    const int lists = sent("memberList");
    confirmRefund(QStringLiteral("50"));

    ASSERT_EQ(sent("memberRefund"), 1);
    // The amount goes out as the text typed, the staff id is the record's operator_id, and the
    // channel and the empty note are what the dialog sends when neither is touched.
    EXPECT_EQ(service->requestsFor("memberRefund").last().param,
              DJson::parse(R"({"id": 7001, "money": "50", "channel": "原路退回", "staff_id": 13, "note": ""})"));
    EXPECT_EQ(shown<RefundDialog>(), nullptr);
    EXPECT_EQ(resultTexts(), QStringList{QStringLiteral("退费成功")});
    EXPECT_EQ(refreshes, 1);
    // The panel does not return together with the toast; it is waited for below.
    EXPECT_EQ(shown<MemberInfoDialog>(), nullptr);
    waitIdle("memberList");
    EXPECT_EQ(sent("memberList"), lists + 1);

    MemberInfoDialog* panel = waitForPanel(2);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->shownTab(), 4);
    EXPECT_TRUE(resultTexts().isEmpty());
    // The reopened panel still answers to the caller's callbacks.
    tapOn(panel->backArrow());
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(DetailFlowTest, AFailedRefundSaysWhyOverThePanelWhichKeepsItsInput) {
    // The service's own message is shown when it sends one; without errMsg a general text takes
    // its place.
    struct Case {
        DJson entry;
        QString message;
    };
    const QList<Case> cases{
        {DJson{{"errno", 1}, {"errMsg", "该订单已退费"}}, QStringLiteral("该订单已退费")},
        {DJson{{"errno", 1}}, QStringLiteral("提交数据错误")},
    };
    // Registered by hand because this test never shows the panel. That also keeps the count of
    // memberGet at 0, so a single fetch would betray a reopened panel.
    registry().put<MembersController>();
    waitIdle("memberList");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        service->script("memberRefund", withEntry(c.entry));
        // In the second round the dialog of the first is still up, so its amount is typed anew.
        refund();
        confirmRefund(QStringLiteral("12.5"));
        EXPECT_EQ(resultTexts(), QStringList{c.message});
        RefundDialog* dialog = shown<RefundDialog>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->amountInput()->text(), QStringLiteral("12.5"));
        EXPECT_EQ(refreshes, 0);
        // The toast goes once its time is up (later on a busy machine).
        EXPECT_TRUE(QTest::qWaitFor([&] { return resultTexts().isEmpty(); },
                                    int(MemberDialogManager::kResultToastDuration.count()) + 3000));
        EXPECT_TRUE(shown<RefundDialog>());
        EXPECT_EQ(sent("memberGet"), 0);
    }
}

TEST_F(DetailFlowTest, BackingOutOfARefundBringsThePanelBackOnPayments) {
    registry().put<MembersController>();
    waitIdle("memberList");
    refund();
    tapOn(shown<RefundDialog>()->backArrow());
    // No panel was up before in this test, hence 1, where tests that begin with show() wait for 2.
    MemberInfoDialog* panel = waitForPanel(1);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->shownTab(), 4);

    refund();
    // The second way out, a tap beside the dialog, must lead back to the panel just like the
    // arrow.
    tapAt(area, QPoint(40, 400));
    panel = waitForPanel(2);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->shownTab(), 4);
    // Backing out of the refund is not leaving the flow.
    EXPECT_EQ(backs, 0);
    EXPECT_EQ(scrims, 0);
}

TEST_F(DetailFlowTest, APageClosedDuringTheSuccessToastGetsNothingReopened) {
    registry().put<MembersController>();
    waitIdle("memberList");
    refund();
    confirmRefund(QStringLiteral("50"));
    // The toast must still be up here, or the page would be deleted after the moment under test.
    ASSERT_EQ(resultTexts(), QStringList{QStringLiteral("退费成功")});
    // Another page that hosts member dialogs is up meanwhile; the flow does not move over to it.
    auto* other = new QWidget(root.get());
    other->setGeometry(area->geometry());
    other->show();
    // The manager is pointed at the new page before the old one goes, so a reopening that merely
    // asked for the current page would show up on it.
    MemberDialogManager::instance().setContext(other);
    delete area;
    // Cleared so that nothing uses the deleted page through this member.
    area = nullptr;
    // Outlasts the toast by 200 ms, enough for a reopening tied to its end to have happened.
    QTest::qWait(int(MemberDialogManager::kResultToastDuration.count()) + 200);
    settle();
    EXPECT_EQ(sent("memberGet"), 0);
    EXPECT_TRUE(OverlayLayer::of(root.get())->entries().isEmpty());
}

TEST_F(DetailFlowTest, EveryMemberDialogClosedDuringTheSuccessToastGetsNothingReopened) {
    show();
    waitIdle("memberList");
    refund();
    confirmRefund(QStringLiteral("50"));
    ASSERT_EQ(resultTexts(), QStringList{QStringLiteral("退费成功")});
    // The fetch made by show() is already counted; from here on the number must not move.
    const int gets = sent("memberGet");
    // The page stays up, as the class board does when a store switch closes its dialogs.
    MemberDialogManager::instance().dismissAllMemberDialog();
    // Closing the member dialogs takes the toast down too, before its time is up.
    EXPECT_TRUE(resultTexts().isEmpty());
    QTest::qWait(int(MemberDialogManager::kResultToastDuration.count()) + 200);
    waitIdle();
    EXPECT_TRUE(area->isVisible());
    EXPECT_EQ(sent("memberGet"), gets);
    EXPECT_EQ(shown<MemberInfoDialog>(), nullptr);
    EXPECT_TRUE(OverlayLayer::of(root.get())->entries().isEmpty());
    // The refresh came with the success itself, so closing the dialogs neither repeats it nor
    // takes it back.
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(backs, 0);
}

// A refund confirmed, its dialog left while the refund is out, and another
// record's refund opened: the late success is told, and the new dialog and
// what was typed in it stay.
TEST_F(DetailFlowTest, ALateRefundSuccessLeavesTheRefundDialogOpenedAfterIt) {
    show();
    waitIdle("memberList");
    refund();
    RefundDialog* first = shown<RefundDialog>();
    ASSERT_TRUE(first);
    // confirmRefund() can't be used here: it waits for the reply, and this dialog has to be left
    // while the request is still out.
    retype(qobject_cast<QLineEdit*>(first->amountInput()->editor()), QStringLiteral("50"));
    // The delay has to be scripted before the tap that sends the request; the 400 ms leave room to
    // open the second dialog.
    service->script("memberRefund", delayed(400));
    tapOn(first->confirmButton());
    QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, scrimPoint());
    settle();
    ASSERT_EQ(shown<RefundDialog>(), nullptr);
    refund();
    RefundDialog* second = shown<RefundDialog>();
    ASSERT_TRUE(second);
    retype(qobject_cast<QLineEdit*>(second->amountInput()->editor()), QStringLiteral("20"));
    // This is the reply to the first refund; the second one is never confirmed.
    waitIdle("memberRefund");
    settle();
    EXPECT_EQ(resultTexts(), QStringList{QStringLiteral("退费成功")});
    EXPECT_EQ(shown<RefundDialog>(), second) << "the late success closed the dialog opened after it";
    QTest::qWait(int(MemberDialogManager::kResultToastDuration.count()) + 200);
    waitIdle();
    // Checked once more after the toast, when a reopened panel would have replaced the dialog. It
    // stops the test on failure because the next line reads from that dialog.
    ASSERT_EQ(shown<RefundDialog>(), second);
    EXPECT_EQ(qobject_cast<QLineEdit*>(second->amountInput()->editor())->text(), QStringLiteral("20"));
    EXPECT_EQ(refreshes, 1);
}

TEST_F(DetailFlowTest, AnEditFromThePanelSavesTheMemberToastsReopensAndRefreshes) {
    // Opened on tab 3 on purpose: after an edit the panel is expected on tab 0, whatever tab was
    // left.
    show(3);
    waitIdle("memberList");
    tapOn(shown<MemberInfoDialog>()->editLink());
    // Every member dialog closed as the form opened, filled from the shown member.
    EXPECT_EQ(shown<MemberInfoDialog>(), nullptr);
    AddMemberDialog* form = shown<AddMemberDialog>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->nameInput()->text(), QStringLiteral("李思源"));

    pickSource(form);
    tapOn(form->saveButton());
    waitIdle("memberUpdate");
    ASSERT_EQ(sent("memberUpdate"), 1);
    // The null default turns a missing id into a failed comparison.
    EXPECT_EQ(service->requestsFor("memberUpdate").last().param.value("id", DJson()), DJson(1001));
    EXPECT_EQ(shown<AddMemberDialog>(), nullptr);
    EXPECT_EQ(resultTexts(), QStringList{QStringLiteral("保存成功")});
    EXPECT_EQ(refreshes, 1);
    MemberInfoDialog* panel = waitForPanel(2);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->shownTab(), 0);
    EXPECT_EQ(OverlayLayer::of(root.get())->entries().size(), 2);  // the panel and the toast
    EXPECT_EQ(backs, 0);
    // The panel the save's reply reopened lies under "保存成功",
    // which is seen and takes the taps until it ends; then the panel does.
    ASSERT_EQ(results().size(), 1);
    MemberResultToast* toast = results().last();
    // Half the padding in from the left, at mid-height, is a point on the toast's own ground and
    // not on its text.
    EXPECT_TRUE(seenOnTop(toast, QPoint(MemberResultToast::kPaddingX.px() / 2, toast->height() / 2)));
    screenshot::save(root.get(), QStringLiteral("member_saved_toast_over_panel"));
    // Aimed at the link of the panel below; the toast lies over it, so no form may open.
    tapOn(panel->editLink());
    ASSERT_EQ(shown<AddMemberDialog>(), nullptr) << "the toast took the tap";
    EXPECT_TRUE(QTest::qWaitFor([&] { return results().isEmpty(); }, 3000));
    settle();
    tapOn(panel->editLink());
    EXPECT_TRUE(shown<AddMemberDialog>()) << "the panel takes the taps once the toast is gone";
}

TEST_F(DetailFlowTest, AfterAnEditThePanelShowsTheMemberAsSavedEvenWhenTheFirstFetchIsStale) {
    show();
    waitIdle("memberList");
    tapOn(shown<MemberInfoDialog>()->editLink());
    AddMemberDialog* form = shown<AddMemberDialog>();
    ASSERT_TRUE(form);
    retype(qobject_cast<QLineEdit*>(form->schoolInput()->editor()), QStringLiteral("滨江第二小学"));
    pickSource(form);
    // The fetch of the form's back is slow and answers with the member as
    // before the edit; the save's reply asks again meanwhile.
    ServiceDouble::Scripted stale = withEntry(*service->fixture("memberGet"));
    stale.delayMs = 400;
    service->script("memberGet", stale);
    // Counted before the save, so that the two fetches which follow it can be told from the first
    // one.
    const int before = sent("memberGet");
    tapOn(form->saveButton());
    waitIdle("memberUpdate");
    EXPECT_EQ(service->requestsFor("memberUpdate").last().param.value("birthday", DJson()), DJson("2014-6-18"));

    // Waiting for idle alone could end between the two fetches, so both have to be sent first.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sent("memberGet") >= before + 2; }, 5000));
    waitIdle("memberGet");
    EXPECT_EQ(sent("memberGet"), before + 2);
    MemberInfoDialog* panel = shown<MemberInfoDialog>();
    ASSERT_TRUE(panel);
    // The slow reply carries the old school, so the new name shows that the stale answer did not
    // win.
    EXPECT_EQ(panel->factLabels().value(3)->text(), QStringLiteral("学校：滨江第二小学"));
    // The birthday as the form writes it still gives an age.
    EXPECT_EQ(panel->factLabels().value(0)->text(),
              QStringLiteral("年龄：%1").arg(QDate::currentDate().year() - 2014));
}

TEST_F(DetailFlowTest, AFailedEditSaysWhyAndBringsThePanelBackOnTheFirstTab) {
    service->script("memberUpdate", withEntry({{"errno", 1}, {"errMsg", "手机号已存在"}}));
    show(2);
    waitIdle("memberList");
    tapOn(shown<MemberInfoDialog>()->editLink());
    // The form is completed first, so that the save is sent and the refusal comes from the
    // service.
    pickSource(shown<AddMemberDialog>());
    tapOn(shown<AddMemberDialog>()->saveButton());
    waitIdle("memberUpdate");
    EXPECT_EQ(resultTexts(), QStringList{QStringLiteral("手机号已存在")});
    MemberInfoDialog* panel = waitForPanel(2);
    ASSERT_TRUE(panel);
    // The panel was opened on tab 2, yet a failed edit leads to the first tab too, and nothing is
    // refreshed as nothing was saved.
    EXPECT_EQ(panel->shownTab(), 0);
    EXPECT_EQ(refreshes, 0);
}

TEST_F(DetailFlowTest, BackingOutOfTheFormBringsThePanelBack) {
    show(1);
    waitIdle("memberList");
    tapOn(shown<MemberInfoDialog>()->editLink());
    tapOn(shown<AddMemberDialog>()->backArrow());
    MemberInfoDialog* panel = waitForPanel(2);
    ASSERT_TRUE(panel);
    // Backing out does not remember tab 1 either, unlike the enrolment, which returns to the tab
    // it was opened from.
    EXPECT_EQ(panel->shownTab(), 0);
    EXPECT_EQ(sent("memberUpdate"), 0);
    EXPECT_EQ(backs, 0);
}

}  // namespace
