/*
 * Opens the class board on a service double, taps a member's card and checks the detail dialog
 * that comes up: its texts, the steps to neighbouring members, the way to the member information
 * and back, and its closing. Answers come from the double, whose entries a test can replace or
 * delay before the tap that asks for them. Checks on answered data therefore wait for the request
 * to finish and the view to settle. The last two tests call the dialog's text functions directly,
 * without a board.
 */
#include "class_board_fixture.h"
#include "common/widget/overlay_layer.h"
#include "common/widget/tap_area.h"
#include "pages/home/home_page_table.h"
#include "pages/course_detail/course_detail_card.h"
#include "pages/course_detail/course_detail_controller.h"
#include "pages/course_detail/course_detail_dialog.h"
#include "pages/course_detail/course_detail_dialog_texts.h"
#include "pages/course_detail/course_detail_page.h"
#include "pages/course_detail/course_detail_print_dialog.h"
#include "pages/members/dialog/member_info_dialog.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QTextDocument>

namespace {
using Json = ServiceDouble::Json;

class CourseDetailDialogTest : public ClassBoardTest {
protected:
    // Searches the widget tree anew at each call, as a closed dialog may still be among root's
    // children and a reopened one may be another object. Null means that no detail is visible,
    // which the closing tests rely on.
    CourseDetailDialog* shown() const {
        for (auto* d : root->findChildren<CourseDetailDialog*>())
            if (d->isVisible()) return d;
        return nullptr;
    }
    // The member information dialog that "会员主页" opens.
    MemberInfoDialog* shownInfo() const {
        for (auto* d : root->findChildren<MemberInfoDialog*>())
            if (d->isVisible()) return d;
        return nullptr;
    }
    // The member must have a card on the board, as the card is used unchecked. The request is
    // waited for before the view settles, so the dialog can be read as soon as this returns.
    void openDetail(qint64 memberId) {
        // A tap on the card's name, away from its buttons.
        CourseDetailCard* card = page->cardOf(memberId);
        tapAt(card, QPoint(card->width() / 5, card->height() / 2));
        waitIdle("memberSignDetail");
        settle();
    }
};

TEST_F(CourseDetailDialogTest, ATapOnACardShowsTheMembersDay) {
    openDetail(1001);
    CourseDetailDialog* dialog = shown();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->titleText(), QStringLiteral("李思源上课详情"));
    const QStringList texts = dialog->shownTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("年级：五年级")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Unit1 练习二")) || texts.contains(QStringLiteral("单词学习40个")));
    EXPECT_TRUE(texts.contains(QStringLiteral("签到 08:52    未签退")));
    EXPECT_TRUE(texts.contains(QStringLiteral("09:00 开始")));
    EXPECT_EQ(dialog->width(), CourseDetailDialog::kWidth.px());
    // Member 1001 is the first card of the board, so there is only a step forward.
    EXPECT_FALSE(page->controller()->hasPrevious());
    EXPECT_TRUE(page->controller()->hasNext());
    screenshot::save(root.get(), QStringLiteral("course_detail_dialog_1920x1080"));
    tapOn(dialog->backButton());
    EXPECT_FALSE(shown());
    // The controller keys its shown state by the member id as text, and has to drop it along with
    // the widget.
    EXPECT_FALSE(page->controller()->isDetailShown(QStringLiteral("1001")));
}

TEST_F(CourseDetailDialogTest, AMemberWithoutRecordsShowsTheEmptyTexts) {
    openDetail(1004);
    ASSERT_TRUE(shown());
    const QStringList texts = shown()->shownTexts();
    for (const char* t : {"暂无预约记录", "暂无学习记录", "暂无签到记录"}) EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    // The last member of the board: only the way back.
    EXPECT_TRUE(page->controller()->hasPrevious());
    EXPECT_FALSE(page->controller()->hasNext());
}

TEST_F(CourseDetailDialogTest, TheStudyTimeShowsTheServicesTextAsWritten) {
    // The minutes arrive as a string with markup in it, to tell escaped text from text that is
    // taken as HTML.
    service->script("memberSignDetail",
                    withEntry(Json{{"data", {{"member", {{"id", 1001}, {"name", "李思源"}}}, {"total_minutes", "<b>12</b>"}}}}));
    openDetail(1001);
    ASSERT_TRUE(shown());
    QLabel* study = nullptr;
    // The label is found by its accessible name, which carries the plain wording, while its text()
    // is the rich text that gets drawn.
    for (auto* l : shown()->findChildren<QLabel*>())
        if (l->accessibleName() == QStringLiteral("<b>12</b>分钟")) study = l;
    ASSERT_TRUE(study);
    QTextDocument drawn;
    // Rendering the label's HTML gives what a reader sees. Unescaped, the tags would be taken as
    // bold type and the plain text would be "12分钟".
    drawn.setHtml(study->text());
    EXPECT_EQ(drawn.toPlainText(), QStringLiteral("<b>12</b>分钟"));
}

// Outside text on one line: a booking too long for the panel ends in "…"
// before its start time, as does a learning record's text.
TEST_F(CourseDetailDialogTest, LongBookingAndLearningTextsAreCutWithAnEllipsis) {
    const std::string longName(40 * 3, 'x');
    const std::string longLesson = std::string("Unit ") + std::string(60, 'L');
    service->script("memberSignDetail",
                    withEntry(Json{{"data",
                                    {{"member", {{"id", 1001}, {"name", "李思源"}}},
                                     {"enroll_list", {{{"grade_name", "五年级"}, {"subject_name", "英语"}, {"lecture", "第3讲"},
                                                       {"lesson_name", longLesson}, {"begin_time", "09:00"}}}},
                                     {"result", {{{"time", "09:02"}, {"content", longName}, {"minute", 25}, {"type", 1}}}}}}}));
    openDetail(1001);
    ASSERT_TRUE(shown());
    // Label widths are read below, so the event loop gets a moment to finish the layout.
    QTest::qWait(50);
    int cut = 0;
    for (auto* l : shown()->findChildren<QLabel*>()) {
        const QString text = l->text();
        // Four letters in a row pick out the two long texts and are still found after the cut, as
        // long as that much of the run is left.
        if (!text.contains(QStringLiteral("LLLL")) && !text.contains(QStringLiteral("xxxx"))) continue;
        EXPECT_TRUE(text.endsWith(QChar(0x2026))) << text.toStdString();
        // The shortened text itself has to fit, measured in the label's own font; an ellipsis on a
        // text that is still too wide would fail here.
        EXPECT_LE(l->fontMetrics().horizontalAdvance(text), l->width());
        ++cut;
    }
    // One booking and one learning record. Without the count the loop would pass even if it met
    // neither label.
    EXPECT_EQ(cut, 2);
}

// The board's order is 1001, 1003, 1002, so two steps from the first card end at index 2, member
// 1002. The slow answer names 1003, the member in between, so if it overwrote the later one the
// title would show it.
TEST_F(CourseDetailDialogTest, TwoQuickStepsLandOnTheMemberShown) {
    openDetail(1001);
    ServiceDouble::Scripted slow;
    slow.entry = Json{{"data", {{"member", {{"id", 1003}, {"name", "王子轩"}}}}}};
    slow.delayMs = 300;
    service->script("memberSignDetail", slow);
    tapOn(shown()->nextArrow());
    tapOn(shown()->nextArrow());
    // Read straight after the taps: the index does not wait for the details to load.
    EXPECT_EQ(shown()->currentIndex(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->controller()->member().id == 1002; }, 5000));
    // The title is checked only once no detail request is left, so a late answer has had its
    // chance to do damage.
    waitIdle("memberSignDetail");
    settle();
    EXPECT_EQ(shown()->titleText(), QStringLiteral("张雨涵上课详情"));
}

TEST_F(CourseDetailDialogTest, AStoreSwitchClosesTheDetailAndThePanels) {
    openDetail(1003);
    ASSERT_TRUE(shown());
    // The store switch is played by calling closeDialog() directly.
    page->controller()->closeDialog();
    settle();
    EXPECT_FALSE(shown());
}

TEST_F(CourseDetailDialogTest, MemberHomeAndBackOpensTheDetailAgain) {
    openDetail(1001);
    tapOn(shown()->memberHomeLink());
    waitIdle("memberGet");
    settle();
    EXPECT_FALSE(shown());
    MemberInfoDialog* info = shownInfo();
    ASSERT_TRUE(info);
    tapOn(info->backArrow());
    waitIdle("memberSignDetail");
    settle();
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->titleText(), QStringLiteral("李思源上课详情"));
    // The reopened detail is closed by a store switch too.
    page->controller()->closeDialog();
    settle();
    EXPECT_FALSE(shown());
}

TEST_F(CourseDetailDialogTest, AStoreSwitchWhileTheMemberHomeIsFetchedOpensNoPanelAfterwards) {
    openDetail(1001);
    service->script("memberGet", delayed(300));
    tapOn(shown()->memberHomeLink());
    // The test only means something if the switch falls within the fetch, so it stops here when
    // the request has already ended.
    ASSERT_TRUE(agent().isInFlight(QStringLiteral("memberGet")));
    // A store switch closes the board's dialogs while the member is still fetched.
    page->controller()->closeDialog();
    waitIdle("memberGet");
    settle();
    // The fetch ran once and its answer came, so the empty board below is not due to a request
    // that was never sent.
    EXPECT_EQ(sent("memberGet"), 1);
    EXPECT_FALSE(shownInfo());
    EXPECT_FALSE(shown());
    // The overlay list also catches an entry that is neither of the two dialogs looked for above.
    EXPECT_TRUE(OverlayLayer::of(root.get())->entries().isEmpty());
    EXPECT_TRUE(page->isVisible());
}

TEST_F(CourseDetailDialogTest, MemberHomeWhileAStepLoadsIsTheSteppedTosMember) {
    openDetail(1001);
    // The id is optional; -1 stands for a missing one and would fail the comparison with the
    // request at the end.
    const qint64 next = page->controller()->memberIdList.items().at(1).value_or(-1);
    ASSERT_NE(next, 1001);
    // The delay keeps the stepped-to detail in flight while the link is tapped, so the id asked
    // for cannot depend on that answer having arrived.
    service->script("memberSignDetail", delayed(400));
    tapOn(shown()->nextArrow());
    ASSERT_TRUE(agent().isInFlight(QStringLiteral("memberSignDetail")));
    tapOn(shown()->memberHomeLink());
    waitIdle("memberGet");
    waitIdle("memberSignDetail");
    settle();
    const auto asked = service->requestsFor("memberGet");
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.back().param["id"], next);
}

TEST_F(CourseDetailDialogTest, MemberHomeAfterAStepIsTheShownMembers) {
    openDetail(1001);
    tapOn(shown()->nextArrow());
    waitIdle("memberSignDetail");
    settle();
    const qint64 stepped = page->controller()->member().id.value_or(-1);
    ASSERT_NE(stepped, 1001);
    // Kept before leaving, as the dialog found after the way back has to show this same title, not
    // that of the member first opened.
    const QString title = shown()->titleText();
    tapOn(shown()->memberHomeLink());
    waitIdle("memberGet");
    settle();
    const auto asked = service->requestsFor("memberGet");
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.back().param["id"], stepped);
    MemberInfoDialog* info = shownInfo();
    ASSERT_TRUE(info);
    tapOn(info->backArrow());
    waitIdle("memberSignDetail");
    settle();
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->titleText(), title);
}

// The second argument alone picks the image, and the flag is true exactly when the two arguments
// differ. The expected values stand in parentheses because the macro would otherwise split them at
// the comma inside the braces.
TEST(CourseDetailDialogTexts, Arrows) {
    using CourseDetailDialogTexts::arrow;
    using A = CourseDetailDialogTexts::Arrow;
    EXPECT_EQ(arrow(true, true), (A{"assets/images/arrow_next.png", false}));
    EXPECT_EQ(arrow(true, false), (A{"assets/images/un_arrow_pre.png", true}));
    EXPECT_EQ(arrow(false, true), (A{"assets/images/arrow_next.png", true}));
    EXPECT_EQ(arrow(false, false), (A{"assets/images/un_arrow_pre.png", false}));
}

TEST(CourseDetailDialogTexts, Rows) {
    using namespace CourseDetailDialogTexts;
    using model::member_sign_detail_model::Enroll;
    using model::member_sign_detail_model::SignDetail;
    EXPECT_EQ(bookingLine(Enroll{.gradeName = "五年级", .subjectName = "英语", .lecture = "第3讲", .lessonName = "Unit 3"}),
              QStringLiteral("五年级英语-第3讲 Unit 3"));
    // An empty start time leaves the leading space in place, so the row reads " 开始".
    EXPECT_EQ(bookingTime(Enroll{.beginTime = ""}), QStringLiteral(" 开始"));
    EXPECT_EQ(bookingTime(Enroll{.beginTime = "09:00:00"}), QStringLiteral("09:00 开始"));
    // Times are cut to hours and minutes but not padded: "8:52" stays as it is, "08:52:10" becomes
    // "08:52". An empty sign-out time switches the second half to "未签退".
    EXPECT_EQ(signRow(SignDetail{.signinTime = "8:52", .signoutTime = ""}), QStringLiteral("签到 8:52    未签退"));
    EXPECT_EQ(signRow(SignDetail{.signinTime = "08:52:10", .signoutTime = "11:05:12"}),
              QStringLiteral("签到 08:52    签退 11:05"));
    EXPECT_EQ(learnLook(3).icon, QStringLiteral("print_list"));
    EXPECT_EQ(learnLook(7).icon, QStringLiteral("un_online"));
}
}
