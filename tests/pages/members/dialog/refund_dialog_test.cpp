/*
 * Drives the refund panel from opening to confirmation and checks which values reach the opener.
 * SetUp prepares the page area, the dialog stack and the members controller, whose staff fills the
 * operator field, before a test may open a panel. open() passes callbacks that count the ways out
 * and collect confirmations in the fixture. A confirmation goes through only with a valid amount
 * and a chosen operator, and it leaves the panel open, so one test can confirm the same panel
 * several times. Further tests resize the window and compare the panel's parts in root
 * coordinates.
 */
#include "common/screen_util.h"
#include "common/widget/button_submit.h"
#include "common/widget/input_text_field.h"
#include "common/widget/tap_area.h"
#include "pages/members/dialog/refund_dialog.h"
#include "pages/members/members_controller.h"
#include "pages/members/provider/member_dialog_manager.h"
#include "common/widget/members_select_menu_list.h"
#include "common/widget/members_select_pop.h"
#include "support/page_test.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using model::members::Members;
using model::pay_records_model::PayRecordsModel;

// One call of the confirm callback. The fields stand in the order of the callback's arguments,
// because open() fills them by position.
struct Confirmed {
    qint64 id;
    QString money;
    QString channel;
    qint64 staffId;
    QString note;
};

// A key left out of the JSON stays missing in the record, which is what the tests for dashes and
// for an absent operator rely on.
RefundDialog::Record record(const char* json) {
    return std::make_shared<PayRecordsModel>(PayRecordsModel::fromJson(Json::parse(json)));
}

// A course record of the member list's fixture staff: operator 13 is the third staff entry.
const char* const kCourse = R"({"id": 7001, "lesson": "五年级英语同步精讲", "price": "6800.00", "trial": 0,
    "operator_id": 13, "begin_date": "2024-09-02", "end_date": "2025-06-30", "lesson_times": 48})";

class RefundDialogTest : public PageTest {
protected:
    // The order matters: the stack needs its context before a dialog is shown, and the memberList
    // answer has to be in before the operator field can offer any staff.
    void SetUp() override {
        PageTest::SetUp();
        area = pageArea();
        stack().setContext(area);
        members = registry().put<MembersController>();
        waitIdle("memberList");
    }
    // Panels go first, while the controller they were opened with and the counters their callbacks
    // write to still exist.
    void TearDown() override {
        stack().dismissAllMemberDialog();
        settle();
        PageTest::TearDown();
    }
    static MemberDialogManager& stack() { return MemberDialogManager::instance(); }

    // Gives back the panel now on the overlay, or null if there is none. The member is the same
    // for each test; only the payment record varies.
    RefundDialog* open(const RefundDialog::Record& paid) {
        auto member = std::make_shared<Members>(Members::fromJson(Json::parse(R"({"id": 1001, "name": "李思源"})")));
        stack().showRefundDialog(nullptr, nullptr, members, member, [this] { ++backs; }, [this] { ++scrims; },
            [this](qint64 id, const QString& money, const QString& channel, qint64 staffId, const QString& note) {
                confirmed.append({id, money, channel, staffId, note});
            },
            paid);
        settle();
        // A later entry overwrites an earlier one, so the last panel in the overlay's list is
        // returned.
        RefundDialog* found = nullptr;
        for (OverlayEntryWidget* entry : OverlayLayer::of(root.get())->entries())
            if (auto* dialog = entry->findChild<RefundDialog*>()) found = dialog;
        return found;
    }
    // Works for the amount, whose editor is a single line. The note's editor is a QPlainTextEdit
    // and needs its own cast.
    static QLineEdit* amountEdit(RefundDialog* dialog) {
        return qobject_cast<QLineEdit*>(dialog->amountInput()->editor());
    }
    // The menu list is asked for after the tap that opens it, and its row rectangles are relative
    // to its viewport. Rows count from 0. A failed assertion leaves only this helper, not the
    // calling test.
    void pick(MembersSelectPop* field, int row) {
        tapOn(field);
        MembersSelectMenuList* list = field->menuList();
        ASSERT_NE(list, nullptr);
        tapAt(list->viewport(), list->rowRect(row).center());
    }
    void confirm(RefundDialog* dialog) { tapOn(dialog->confirmButton()); }
    // Root coordinates make widgets with different parents comparable.
    QRect boxOf(QWidget* widget) const { return QRect(widget->mapTo(root.get(), QPoint(0, 0)), widget->size()); }

    QWidget* area = nullptr;
    MembersController* members = nullptr;
    int backs = 0;
    int scrims = 0;
    QList<Confirmed> confirmed;
};

TEST_F(RefundDialogTest, ShowsTheRecordAndStartsOnTheRecordsOperatorAndTheFirstChannel) {
    RefundDialog* dialog = open(record(kCourse));
    ASSERT_TRUE(dialog);
    screenshot::save(root.get(), QStringLiteral("refund_dialog"));
    EXPECT_EQ(dialog->barTitle()->text(), QStringLiteral("退费  李思源"));
    EXPECT_EQ(dialog->valueText(QStringLiteral("退费课程：")), QStringLiteral("五年级英语同步精讲"));
    EXPECT_EQ(dialog->valueText(QStringLiteral("课程原价：")), QStringLiteral("6800.00元"));
    EXPECT_EQ(dialog->valueText(QStringLiteral("购买课时：")), QStringLiteral("48课时"));
    EXPECT_EQ(dialog->valueText(QStringLiteral("开始日期：")), QStringLiteral("2024-09-02"));
    EXPECT_EQ(dialog->valueText(QStringLiteral("结束日期：")), QStringLiteral("2025-06-30"));
    // The record has trial 0, and then the tag is not created at all, rather than hidden.
    EXPECT_EQ(dialog->trialTag(), nullptr);
    EXPECT_EQ(dialog->operatorSelect()->shownText(), QStringLiteral("刘芳"));
    // Operator 13 of the record is matched by id to the third staff entry, hence index 2.
    EXPECT_EQ(dialog->operatorIndex(), 2);
    EXPECT_EQ(dialog->channelSelect()->shownText(), QStringLiteral("原路退回"));
    EXPECT_FALSE(dialog->amountError()->isVisible());
    // The 0 is only a hint in an empty field. Confirming without typing is therefore an empty
    // amount, not a refund of 0.
    EXPECT_EQ(amountEdit(dialog)->placeholderText(), QStringLiteral("0"));
    EXPECT_EQ(boxOf(dialog).width(), 410);
    EXPECT_EQ(boxOf(dialog).right(), boxOf(area).right());
}

TEST_F(RefundDialogTest, BothSelectFieldsFillTheControlColumnAtEveryWindowSize) {
    for (const QSize window : {QSize(1920, 1080), QSize(1366, 768)}) {
        const std::string at = std::to_string(window.width()) + "x" + std::to_string(window.height());
        root->resize(window);
        // The page area keeps a margin of 40 pixels on each side: a window of 1366 by 768 leaves
        // 1286 by 688.
        area->setGeometry(40, 40, window.width() - 80, window.height() - 80);
        settle();
        RefundDialog* dialog = open(record(kCourse));
        ASSERT_TRUE(dialog) << at;
        const QRect panel = boxOf(dialog);
        EXPECT_EQ(panel.width(), su::wi(410)) << at;
        // The note fills its row; the selects take the same column: from the
        // end of the 102 w label column and its 10 w of space to the row's end.
        const QRect note = boxOf(dialog->noteInput());
        // One pixel of tolerance takes up the rounding of scaled units to whole pixels.
        EXPECT_NEAR(note.left() - panel.left(), su::w(102 + 10), 1) << at;
        for (MembersSelectPop* field : {dialog->channelSelect(), dialog->operatorSelect()}) {
            const QRect box = boxOf(field);
            EXPECT_EQ(box.left(), note.left()) << at << " " << field->objectName().toStdString();
            EXPECT_EQ(box.right(), note.right()) << at << " " << field->objectName().toStdString();
            // The menu opens as wide as the field was laid out.
            tapOn(field);
            MembersSelectMenuList* list = field->menuList();
            ASSERT_NE(list, nullptr) << at;
            // The menu width may carry a fraction, while the laid-out box is in whole pixels.
            EXPECT_EQ(qRound(field->menuWidth()), box.width()) << at;
            // Picking the row that is already chosen leaves the selection as it was and is done
            // with this menu before the next field is tapped.
            tapAt(list->viewport(), list->rowRect(field->selectIndex()).center());
        }
        stack().dismissAllMemberDialog();
        settle();
    }
}

TEST_F(RefundDialogTest, AnOpenPanelFollowsAChangeOfTheWindowSize) {
    RefundDialog* dialog = open(record(kCourse));
    ASSERT_TRUE(dialog);
    // Pins the size before the change, so that the checks below prove a change and not a size that
    // was there from the start.
    ASSERT_EQ(dialog->confirmButton()->boxRect().size(), QSize(130, 40));
    root->resize(1366, 768);
    // The units come from ScreenUtil, so it is told the new size along with the root and the area.
    // The su values expected below are worked out after this and use the new scale.
    ScreenUtil::instance().setWindowSize(QSize(1366, 768));
    area->setGeometry(40, 40, 1366 - 80, 768 - 80);
    settle();
    const QRect panel = boxOf(dialog);
    EXPECT_EQ(panel.width(), su::wi(410));
    // The label column, the amount box and the foot button all take the new units.
    EXPECT_NEAR(boxOf(dialog->noteInput()).left() - panel.left(), su::w(102 + 10), 1);
    EXPECT_EQ(dialog->amountInput()->width(), su::wi(132));
    EXPECT_EQ(dialog->confirmButton()->boxRect().size(), QSize(su::wi(130), su::hi(40)));
    EXPECT_EQ(boxOf(dialog->confirmButton()).center().x(), panel.center().x());
}

TEST_F(RefundDialogTest, MissingValuesShowDashesAndATrialRecordItsTag) {
    RefundDialog* dialog = open(record(R"({"id": 7002, "lesson": "数学思维体验课", "trial": 1, "operator_id": 99})"));
    ASSERT_TRUE(dialog);
    // The unit stays behind the dashes, so the row keeps its form when the number is missing.
    EXPECT_EQ(dialog->valueText(QStringLiteral("课程原价：")), QStringLiteral("--元"));
    EXPECT_EQ(dialog->valueText(QStringLiteral("购买课时：")), QStringLiteral("--课时"));
    EXPECT_EQ(dialog->valueText(QStringLiteral("开始日期：")), QStringLiteral("--"));
    ASSERT_NE(dialog->trialTag(), nullptr);
    // An operator who is not among the staff is no choice.
    EXPECT_EQ(dialog->operatorSelect()->shownText(), QStringLiteral("请选择"));

    // Here the record names no operator at all, which ends in the same prompt as the unknown
    // operator 99 above.
    dialog = open(record(R"({"id": 7003})"));
    EXPECT_EQ(dialog->operatorSelect()->shownText(), QStringLiteral("请选择"));
    EXPECT_EQ(dialog->valueText(QStringLiteral("退费课程：")), QStringLiteral("--"));
}

TEST_F(RefundDialogTest, TheAmountTakesDigitsWithAtMostTwoDecimals) {
    RefundDialog* dialog = open(record(kCourse));
    QLineEdit* edit = amountEdit(dialog);
    edit->setFocus();
    // The 5 would be a third decimal and is dropped as it is typed. The text is cut, not rounded.
    typeText(edit, QStringLiteral("12.345"));
    EXPECT_EQ(edit->text(), QStringLiteral("12.34"));
    // Letters are left out one by one and do not spoil the digit that follows them.
    retype(edit, QStringLiteral("ab1"));
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
    // Twelve digits go in and eleven stay: the field is full before the last 2.
    retype(edit, QStringLiteral("123456789012"));
    EXPECT_EQ(edit->text(), QStringLiteral("12345678901"));
}

TEST_F(RefundDialogTest, ConfirmChecksTheAmountAndSendsNothingUntilItPasses) {
    struct Case {
        QString amount;
        bool error;
    };
    // An empty amount and one ending in its decimal point are refused, while 0 is a valid amount.
    // The record names a known operator, so only the amount can stop a confirmation here.
    const QList<Case> cases{{QString(), true}, {QStringLiteral("12."), true}, {QStringLiteral("0"), false},
                            {QStringLiteral("300.5"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount.toStdString());
        // Entries of earlier cases would otherwise be counted in the check for 0 or 1 below.
        confirmed.clear();
        RefundDialog* dialog = open(record(kCourse));
        retype(amountEdit(dialog), c.amount);
        confirm(dialog);
        EXPECT_EQ(dialog->showAmountError(), c.error);
        EXPECT_EQ(dialog->amountError()->isVisible(), c.error);
        EXPECT_EQ(dialog->amountInput()->currentBorderColor() == QColor::fromRgba(0xFFFF3657), c.error);
        ASSERT_EQ(confirmed.size(), c.error ? 0 : 1);
        // The amount is handed on as the text that was typed: 300.5 is not padded to 300.50.
        if (!c.error) EXPECT_EQ(confirmed[0].money, c.amount);
        // The panel stays open either way.
        EXPECT_TRUE(stack().dialogEntries().value(MemberDialog::refundDialogTag).mounted());
    }
}

TEST_F(RefundDialogTest, TheAmountErrorChangesOnlyOnConfirm) {
    RefundDialog* dialog = open(record(kCourse));
    confirm(dialog);
    ASSERT_TRUE(dialog->amountError()->isVisible());
    // A valid amount alone does not take the message away. It goes only when the next confirmation
    // has checked the text again.
    retype(amountEdit(dialog), QStringLiteral("50"));
    EXPECT_TRUE(dialog->amountError()->isVisible());
    confirm(dialog);
    EXPECT_FALSE(dialog->amountError()->isVisible());
    // The first press was refused, so the single entry comes from the second.
    EXPECT_EQ(confirmed.size(), 1);
}

TEST_F(RefundDialogTest, HandsOverRecordAmountChannelOperatorAndNote) {
    // This record has no operator, so the field starts without a choice and a valid amount is not
    // enough.
    RefundDialog* dialog = open(record(R"({"id": 7002, "lesson": "数学思维体验课", "trial": 1})"));
    retype(amountEdit(dialog), QStringLiteral("99"));
    confirm(dialog);
    // No operator yet: nothing sent and nothing said.
    EXPECT_TRUE(confirmed.isEmpty());
    EXPECT_FALSE(dialog->amountError()->isVisible());

    // Row 1 is the second staff entry, whose id 12 is what the callback receives instead of the
    // name.
    pick(dialog->operatorSelect(), 1);
    EXPECT_EQ(dialog->operatorSelect()->shownText(), QStringLiteral("陈晓东"));
    confirm(dialog);
    ASSERT_EQ(confirmed.size(), 1);
    EXPECT_EQ(confirmed[0].id, 7002);
    EXPECT_EQ(confirmed[0].money, QStringLiteral("99"));
    EXPECT_EQ(confirmed[0].channel, QStringLiteral("原路退回"));
    EXPECT_EQ(confirmed[0].staffId, 12);
    // Qt treats a null and an empty string as equal, so either form of an untouched note passes.
    EXPECT_EQ(confirmed[0].note, QString());

    // The panel is still open after the first confirmation and keeps its amount and operator. Only
    // the channel and the note change for the second.
    pick(dialog->channelSelect(), 2);
    EXPECT_EQ(dialog->channelSelect()->shownText(), QStringLiteral("支付宝"));
    auto* note = qobject_cast<QPlainTextEdit*>(dialog->noteInput()->editor());
    ASSERT_TRUE(note);
    note->setFocus();
    typeText(note, QStringLiteral("家长申请退费"));
    confirm(dialog);
    ASSERT_EQ(confirmed.size(), 2);
    EXPECT_EQ(confirmed[1].channel, QStringLiteral("支付宝"));
    EXPECT_EQ(confirmed[1].note, QStringLiteral("家长申请退费"));
}

TEST_F(RefundDialogTest, BackAndScrimCloseThePanelAndTellTheOpener) {
    RefundDialog* dialog = open(record(kCourse));
    tapOn(dialog->backArrow());
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(scrims, 0);
    EXPECT_FALSE(stack().dialogEntries().contains(MemberDialog::refundDialogTag));

    open(record(kCourse));
    // The point lies near the left edge of the area, clear of the panel docked at its right, so
    // the tap lands on the scrim.
    tapAt(area, QPoint(40, 400));
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(scrims, 1);
    EXPECT_TRUE(OverlayLayer::of(root.get())->entries().isEmpty());
}

}  // namespace
