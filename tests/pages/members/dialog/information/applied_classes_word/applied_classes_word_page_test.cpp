/*
 * Exercises the word-course tab of a member dialog end to end: a scripted service answers the
 * requests, the page builds cards from the answers, and the tests tap, hover, scroll or resize and
 * then look at widgets, overlays and sent requests. Replies are scripted before the page is opened
 * or the button tapped, because the load starts on opening. The page hands scheduling, editing and
 * generating to its host through callbacks, which the fixture records in lists and a counter that
 * last for one test. Requests finish asynchronously, so a test waits for the named request to go
 * idle before it trusts what the widgets show.
 */
#include "common/widget/button_submit.h"
#include "common/widget/tap_area.h"
#include "pages/members/dialog/information/applied_classes_word/applied_classes_word_page.h"
#include "pages/members/dialog/information/applied_classes_word/widget/exercise_sets_widget.h"
#include "pages/members/dialog/information/applied_classes_word/widget/qr_code_dialog.h"
#include "pages/members/dialog/information/applied_classes_word/widget/train_widget.h"
#include "pages/members/dialog/information/applied_classes_word/widget/word_plan_widget.h"
#include "pages/members/dialog/information/applied_classes_word/word_tab_style.h"
#include "common/widget/bubble_widget.h"
#include "common/screen_util.h"
#include "support/screenshot.h"
#include "support/shown_text.h"
#include "common/widget/underline_text.h"
#include "word_tab_fixture.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using model::applied_classes_word_model::MemberEnrollWordData;

MemberEnrollWordData enrolmentOf(const char* json) { return MemberEnrollWordData::fromJson(Json::parse(json)); }

// Checks the three text helpers on parsed data alone, with no page or service. Tips join
// "name：categories" of the packages with a comma and skip a package that lacks a name or has no
// categories, so four packages in the first case leave two. Progress depends on there being
// packages: a missing or empty list gives "-/-" even with 10 words done, while a total of 0 with a
// package still gives "150/0".
TEST(WordCardTexts, DateLineTipsAndProgress) {
    struct Case {
        const char* json;
        QString date;
        QString tips;
        QString progress;
    };
    // A missing time leaves its label standing with the two spaces before it, as in "  报课". The
    // refund part appears when the type is 退费, whether or not a refund time came with it.
    const Case cases[] = {
        {R"({"pay_time": "2024-12-15 09:20:00", "done_words": 150, "total": 300,
             "packages": [{"name": "小学核心词汇", "category_names": "人教版三年级上册,人教版三年级下册"},
                          {"name": "", "category_names": "新概念"}, {"name": "无教材"},
                          {"name": "新概念英语一册", "category_names": "新概念英语第一册"}]})",
         QStringLiteral("2024-12-15 09:20:00  报课"),
         QStringLiteral("小学核心词汇：人教版三年级上册,人教版三年级下册,新概念英语一册：新概念英语第一册"),
         QStringLiteral("150/300")},
        {R"({"type": "退费", "pay_time": "2024-03-01", "refund_time": "2024-05-20", "done_words": 150, "total": 0,
             "packages": [{"name": "单词体验营", "category_names": ""}]})",
         QStringLiteral("2024-03-01  报课    2024-05-20  退费"), QString(), QStringLiteral("150/0")},
        {R"({"type": "退费"})", QStringLiteral("  报课      退费"), QString(), QStringLiteral("-/-")},
        // A refund time of another kind is shown as written.
        {R"({"type": "退费", "pay_time": "2024-03-01", "refund_time": 20240520})",
         QStringLiteral("2024-03-01  报课    20240520  退费"), QString(), QStringLiteral("-/-")},
        {R"({"packages": [], "done_words": 10})", QStringLiteral("  报课"), QString(), QStringLiteral("-/-")},
    };
    // The trace prints the JSON of the failing case, since the expectations below are the same
    // lines for all cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const MemberEnrollWordData e = enrolmentOf(c.json);
        EXPECT_EQ(enrolmentDateLine(e), c.date);
        EXPECT_EQ(packageTips(e), c.tips);
        EXPECT_EQ(enrolmentProgress(e), c.progress);
    }
}

// Adds to the shared tab fixture the opening of the page, synthetic hovering, a search through the
// overlay layer, and records of what the page asked its host to do.
class WordPageTest : public WordTabTest {
protected:
    // Shows a page with a controller of its own and returns once the enrolment and training lists
    // have settled. It may be called again in the same test, either after deleting the first page
    // or with it still there, as the reopening test does.
    AppliedClassesWordPage* open(const char* json = R"({"id": 1001, "name": "李思源"})") {
        // Taken before the page exists, because loading begins with showing it. Comparing against
        // this count makes a second call wait for its own request; a plain "at least one" would
        // already be met by the first page's.
        const int before = sent("memberEnrollWordList");
        auto* page = show(new AppliedClassesWordPage(
            BoundController<AppliedClassesWordController>::freshShared(),
            {.member = member(json),
             .toScheduleClassesWord = [this](const auto& e, const auto& m) { schedules.append({e, m}); },
             .toEditScheduleClassesWord = [this](const auto& p, const auto&) { edits.append(p); },
             .toGenerateTrainWord = [this](const auto&) { ++generates; },
             .pageArea = host}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return sent("memberEnrollWordList") > before; }, 5000));
        waitIdle("memberEnrollWordList");
        waitIdle("memberEnrollTrainList");
        return page;
    }
    // Sets the enrolment array that the list request answers with, wrapped under "data" in the
    // usual reply. Call it before open(), otherwise the page has already loaded the default
    // enrolments.
    void scriptEnrolments(const char* data) {
        service->script("memberEnrollWordList", withEntry(DJson{{"data", DJson::parse(data)}}));
    }
    // Delivers enter and leave events straight to the widget, so the result doesn't depend on
    // where the real pointer is or on the window being in front. The settling at the end lets
    // queued repaints and overlay changes happen before the caller looks.
    static void hover(QWidget* widget, bool enter) {
        if (enter) {
            QEnterEvent event(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
            QCoreApplication::sendEvent(widget, &event);
        } else {
            QEvent event(QEvent::Leave);
            QCoreApplication::sendEvent(widget, &event);
        }
        settle();
    }
    // Whether the row shows the hover ground.
    static bool tinted(QWidget* row) { return row->grab().toImage().pixel(1, 1) == WordTabStyle::kHoverGround; }
    // Scrolls the tab so that `widget` is in view before a tap.
    static void reveal(AppliedClassesWordPage* page, QWidget* widget) {
        // Zero margins scroll no further than needed to bring the widget into view. A tap on a row
        // below the visible part would otherwise land outside the viewport.
        page->scrollArea()->ensureWidgetVisible(widget, 0, 0);
        settle();
    }
    template <class T>
    QList<T*> overlays() const {
        // Searches the window's layer entry by entry and takes one match from each, so the size of
        // the result is the number of overlays holding a T. That is what the tests for a doubled
        // or leftover overlay count.
        QList<T*> out;
        for (auto* entry : OverlayLayer::of(root.get())->entries())
            if (auto* w = entry->findChild<T*>()) out.append(w);
        return out;
    }

    // Each record keeps both arguments of the scheduling callback, so a test can check that the
    // right enrolment went out together with the right member.
    QList<QPair<AppliedClassesWordPage::Enrolment, AppliedClassesWordPage::Member>> schedules;
    QList<AppliedClassesWordPage::Package> edits;
    int generates = 0;
};

// Uses the default reply, which holds a running enrolment and then a refunded one. The running
// card has a body and no veil; the refunded one has a veil and neither body nor scheduling link.
TEST_F(WordPageTest, ShowsACardPerEnrolmentTheRefundedOneVeiledWithoutBody) {
    AppliedClassesWordPage* page = open();
    const auto cards = page->cards();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_FALSE(page->emptyView()->isVisible());
    // From here on this local name hides the open() helper, so no second page can be opened
    // further down in this test.
    WordEnrolmentCard* open = cards[0];
    ASSERT_TRUE(open->body());
    EXPECT_EQ(open->body()->height(), su::hi(623));
    EXPECT_FALSE(open->veil());
    EXPECT_FALSE(open->scheduleLink());
    EXPECT_EQ(open->progressText()->text(), QStringLiteral("820/2000"));
    // The word panel takes two thirds of the body, its package column a quarter of that.
    QWidget* panel = open->body()->findChild<QWidget*>(QStringLiteral("wordPanel"));
    QWidget* train = open->body()->findChild<QWidget*>(QStringLiteral("trainCard"));
    // Widths are whole pixels, so the shares are compared within 0.01 and not exactly. The package
    // column ends up at 2/3 × 1/4, a sixth of the body.
    EXPECT_NEAR(double(panel->width()) / open->body()->width(), 2.0 / 3, 0.01);
    EXPECT_NEAR(double(train->width()) / open->body()->width(), 1.0 / 3, 0.01);
    QWidget* column = open->body()->findChild<QWidget*>(QStringLiteral("packageColumn"));
    EXPECT_NEAR(double(column->width()) / panel->width(), 0.25, 0.01);
    ASSERT_TRUE(open->planWidget());
    EXPECT_EQ(open->planWidget()->rows().size(), 3);
    EXPECT_EQ(open->trainWidget()->rows().size(), 3);

    WordEnrolmentCard* refunded = cards[1];
    EXPECT_FALSE(refunded->body());
    EXPECT_FALSE(refunded->scheduleLink());
    ASSERT_TRUE(refunded->veil());
    EXPECT_TRUE(refunded->veil()->isVisible());
    // Equal sizes mean the veil covers its whole parent; a smaller one would leave part of the
    // refunded card looking active.
    EXPECT_EQ(refunded->veil()->size(), refunded->veil()->parentWidget()->size());
    EXPECT_EQ(refunded->dateLine()->text(), QStringLiteral("2024-03-01 11:00:00  报课    2024-05-20 16:45:00  退费"));
    screenshot::save(host, QStringLiteral("member_info_tab2_word"));
}

// Sizes are computed from the screen units when the widgets are made, so a new window size needs
// new cards. They must come from the data already held, without another request.
TEST_F(WordPageTest, AChangeOfTheScreenUnitsRemakesTheCardsAtTheNewSizes) {
    AppliedClassesWordPage* page = open();
    ASSERT_EQ(page->cards().size(), 2);
    // Counts requests of all kinds, so a reload of the training list would be noticed as well as
    // one of the enrolments. The name hides the fixture's sent() in this test.
    const int sent = int(service->requests().size());
    ScreenUtil::instance().setWindowSize(QSize(1440, 810));
    settle();
    // Read again after the resize, since pointers to the earlier cards may not be used once the
    // page has remade them.
    const auto cards = page->cards();
    ASSERT_EQ(cards.size(), 2) << "the same enrolments";
    ASSERT_TRUE(cards[0]->body());
    EXPECT_EQ(cards[0]->body()->height(), su::hi(623));
    // Proves that the units really changed. At a height of 810 against 1080 the 623 becomes about
    // 467; if scaling had stayed at one, the height check above would pass without showing
    // anything.
    EXPECT_NE(su::hi(623), 623);
    EXPECT_EQ(cards[0]->planWidget()->rows().size(), 3);
    EXPECT_TRUE(cards[1]->veil());
    EXPECT_EQ(int(service->requests().size()), sent) << "nothing is loaded again";
}

// An enrolment without packages has nothing to put in a body, so its card says it is not scheduled
// and offers a link to do so. The second half opens another page whose list request is refused,
// which ends in the empty view instead of cards.
TEST_F(WordPageTest, AnEnrolmentWithoutPackagesOffersSchedulingAndNoMemberShowsTheEmptyView) {
    scriptEnrolments(R"([{"id": 6003, "type": "正常", "pay_time": "2025-01-01", "done_words": 150, "total": 300}])");
    AppliedClassesWordPage* page = open();
    ASSERT_EQ(page->cards().size(), 1);
    WordEnrolmentCard* card = page->cards()[0];
    EXPECT_FALSE(card->body());
    EXPECT_TRUE(card->findChild<QLabel*>(QStringLiteral("notScheduled")));
    EXPECT_EQ(card->progressText()->text(), QStringLiteral("-/-"));
    // The bar is filled from the counts although the text beside it shows dashes: 150 of 300 is
    // half of the 200-unit track, hence 100.
    EXPECT_DOUBLE_EQ(card->progressBar()->fillLength(), 100.0);
    ASSERT_TRUE(card->scheduleLink());
    const auto* underlined = card->scheduleLink()->findChild<UnderlineText*>();
    ASSERT_TRUE(underlined) << "an underlined link";
    EXPECT_EQ(underlined->text(), QStringLiteral("排课"));
    // The link does no scheduling itself; it passes the card's enrolment and the page's member to
    // the host, which the two ids below confirm.
    tapOn(card->scheduleLink());
    ASSERT_EQ(schedules.size(), 1);
    EXPECT_EQ(schedules[0].first->id, 6003);
    EXPECT_EQ(schedules[0].second->id, 1001);

    // Scripted between the two openings, so the page opened first keeps its card and the next one
    // meets the refusal.
    service->script("memberEnrollWordList", refusal());
    page = open(R"({"id": 1002})");
    EXPECT_TRUE(page->cards().isEmpty());
    EXPECT_TRUE(page->emptyView()->isVisible());
    EXPECT_EQ(page->emptyView()->findChild<QLabel*>(QStringLiteral("emptyText"))->text(), QStringLiteral("暂无信息"));
}

TEST_F(WordPageTest, TheTipsBubbleShowsWhileThePointerIsOnTheIcon) {
    AppliedClassesWordPage* page = open();
    WordEnrolmentCard* card = page->cards()[0];
    hover(card->tipsIcon(), true);
    ASSERT_EQ(overlays<BubbleWidget>().size(), 1);
    EXPECT_FALSE(card->tipsBubble().isNull());
    hover(card->tipsIcon(), false);
    EXPECT_TRUE(overlays<BubbleWidget>().isEmpty());
    // One left up when the tab goes is taken away with it.
    hover(card->tipsIcon(), true);
    // The bubble lives in the window's overlay layer and not inside the page, so destroying the
    // page's child widgets would not take it down. The card has to remove it on its way out, even
    // though no leave event arrives.
    delete page;
    settle();
    EXPECT_TRUE(overlays<BubbleWidget>().isEmpty());
}

// Walks one card through its interactions in sequence, each step relying on the package and tab
// left by the one before. Selection, tab switches and hovering must change parts of the card
// without replacing the card or the row under the pointer.
TEST_F(WordPageTest, PackagesSelectInnerTabsSwitchAndHoverRedrawsTheRowInPlace) {
    AppliedClassesWordPage* page = open();
    WordEnrolmentCard* card = page->cards()[0];
    const QList<WordEnrolmentCard*> cardsBefore = page->cards();
    // A guarded pointer turns null when its widget is destroyed. It catches a card that was
    // deleted and rebuilt, which a comparison of raw addresses could miss if the memory were
    // reused.
    QPointer<WordEnrolmentCard> sameCard = card;
    // These row pointers are used until the end of the test, across several selections, so
    // choosing a package must leave the row widgets alive.
    const auto rows = card->packageRows();
    ASSERT_EQ(rows.size(), 2);
    // The second package is on its exercise tab from before: selecting it shows its study plans.
    card->enrolment()->packages->at(1)->tabIndex = 1;
    reveal(page, rows[1]);
    tapOn(rows[1]);
    // Both the card's shown package and the flags in the data have to move together: exactly one
    // of the two packages is marked as selected after the tap.
    EXPECT_EQ(card->shownPackage()->id, 8102);
    EXPECT_TRUE(card->enrolment()->packages->at(1)->isSelect);
    EXPECT_FALSE(card->enrolment()->packages->at(0)->isSelect);
    ASSERT_TRUE(card->planWidget());
    // The second package has no plans, so the plan list shows its empty view with the generate
    // button. Seeing a plan list at all shows that the tab was reset from 1 to the first.
    EXPECT_TRUE(card->planWidget()->emptyView());
    EXPECT_EQ(card->planWidget()->actionButton()->text(), WordPlanWidget::kGenerate);
    EXPECT_TRUE(sameCard) << "the card stays";
    EXPECT_EQ(page->cards(), cardsBefore) << "no new cards";

    tapOn(rows[0]);
    // The inner tabs are asked for again at each tap instead of being kept, because the part of
    // the card they belong to changes with the selected package and tab.
    reveal(page, card->innerTabs()[1]);
    tapOn(card->innerTabs()[1]);
    ASSERT_TRUE(card->exerciseSets());
    EXPECT_EQ(card->exerciseSets()->rows().size(), 3);
    tapOn(card->innerTabs()[0]);
    ASSERT_TRUE(card->planWidget());

    PlanRow* row = card->planWidget()->rows()[0];
    // Replacing a row while the pointer is on it would destroy the widget that is due to receive
    // the leave event, so the tint has to be drawn on the existing row.
    QPointer<PlanRow> same = row;
    hover(row, true);
    EXPECT_TRUE(tinted(row));
    EXPECT_TRUE(same) << "the row under the pointer stays";
    hover(row, false);
    EXPECT_FALSE(tinted(row));

    reveal(page, rows[0]);
    // The icon sits inside a package row, yet tapping it reports the package for editing once and
    // leaves that package shown.
    tapOn(rows[0]->findChild<QWidget*>(QStringLiteral("editIcon")));
    ASSERT_EQ(edits.size(), 1);
    EXPECT_EQ(edits[0]->id, 8101);
    EXPECT_EQ(card->shownPackage()->id, 8101);
    reveal(page, card->addPlanLink());
    // Adding plans goes through the same host callback as scheduling a new enrolment, here with
    // the enrolment that owns the shown package.
    tapOn(card->addPlanLink());
    ASSERT_EQ(schedules.size(), 1);
    EXPECT_EQ(schedules[0].first->id, 6001);
}

// The new status is displayed before the service has answered: the text is checked right after the
// tap, and the request is waited for afterwards. In the request, "plan_id" carries the id of the
// package and "no" picks the plan within it.
TEST_F(WordPageTest, TappingAStatusShowsItAtOnceAndSendsIt) {
    AppliedClassesWordPage* page = open();
    WordEnrolmentCard* card = page->cards()[0];
    PlanRow* third = card->planWidget()->rows()[2];
    EXPECT_EQ(third->statusText(), QStringLiteral("未完成"));
    reveal(page, third->statusTap());
    tapOn(third->statusTap());
    EXPECT_EQ(third->statusText(), QStringLiteral("已完成"));
    waitIdle("memberEnrollXueanFinish");
    EXPECT_EQ(lastParam("memberEnrollXueanFinish"), DJson::parse(R"({"plan_id": 8101, "no": "03", "status": 1})"));
}

// Tapping switches between done and not done; another value has no opposite. A status of 2
// therefore reads as not done, stays 2 in the data after the tap, and is sent as 2.
TEST_F(WordPageTest, AStatusOtherThanDoneOrNotDoneStaysAndIsSentAsItIs) {
    scriptEnrolments(R"([{"id": 6001, "type": "正常", "pay_time": "2024-12-15", "packages": [
        {"id": 8102, "name": "新概念英语一册", "test_status": 1, "xuean_will_count": 0,
         "xuean": [{"no": "01", "day": "2025-06-20", "name": "学案01", "status": 2}]}]}])");
    AppliedClassesWordPage* page = open();
    PlanRow* row = page->cards()[0]->planWidget()->rows()[0];
    reveal(page, row->statusTap());
    tapOn(row->statusTap());
    waitIdle("memberEnrollXueanFinish");
    // Goes down from the page again for each check, so it holds whether or not handling the reply
    // put new widgets in place of the old.
    EXPECT_EQ(page->cards()[0]->enrolment()->packages->at(0)->xuean->at(0)->status, 2);
    ASSERT_TRUE(page->cards()[0]->planWidget());
    EXPECT_EQ(page->cards()[0]->planWidget()->rows()[0]->statusText(), QStringLiteral("未完成"));
    EXPECT_EQ(lastParam("memberEnrollXueanFinish"), DJson::parse(R"({"plan_id": 8102, "no": "01", "status": 2})"));
}

// The fill is not capped at the track. 450 of 300 is one and a half times the 200 units, so it is
// 300 long, and the bar widget must be wide enough not to clip it.
TEST_F(WordPageTest, ACountAboveTheTotalFillsPastTheEndOfTheTrack) {
    scriptEnrolments(R"([{"id": 6003, "type": "正常", "done_words": 450, "total": 300}])");
    AppliedClassesWordPage* page = open();
    WordProgressBar* bar = page->cards()[0]->progressBar();
    EXPECT_DOUBLE_EQ(bar->fillLength(), 300.0);
    // One pixel of slack allows for rounding when the units are turned into pixels.
    EXPECT_GE(bar->width(), su::wi(300) - 1);
    const QImage image = bar->grab().toImage();
    const int y = image.height() / 2;
    // The grabbed image is in device pixels while the bar is laid out in logical ones, so the
    // horizontal position is multiplied by the ratio. The sample at 250 lies between the end of
    // the track at 200 and the end of the fill at 300.
    const double dpr = image.devicePixelRatio();
    EXPECT_EQ(image.pixelColor(int(su::w(250) * dpr), y).rgb(), QColor::fromRgba(0xFF4FDF5D).rgb())
        << "filled beyond the 200 of the track";
}

// A label left on automatic text format would interpret tags in a name and show something other
// than what was stored. The same text is therefore put in all the free-text fields of an
// enrolment, its package and its plan, and looked for unchanged.
TEST_F(WordPageTest, NamesFromTheServiceShowAsTheyAreStored) {
    for (const QString& text : kMarkupLikeTexts) {
        SCOPED_TRACE(text.toStdString());
        const std::string t = text.toStdString();
        const DJson plan{{"no", "01"}, {"day", t}, {"name", t}, {"status", 0}};
        const DJson package{{"id", 8102}, {"name", t}, {"test_status", 1}, {"xuean", DJson::array({plan})}};
        service->script("memberEnrollWordList",
                        withEntry(DJson{{"data", DJson::array({DJson{{"id", 6001}, {"type", "正常"}, {"pay_time", t},
                                                                     {"pnames", t}, {"packages", DJson::array({package})}}})}}));
        AppliedClassesWordPage* page = open();
        ASSERT_EQ(page->cards().size(), 1);
        const QStringList shown = shownTexts(page->cards()[0]);
        EXPECT_GE(shown.count(text), 4) << shown.join('|').toStdString();  // names, package, plan name and day
        EXPECT_TRUE(shown.contains(text + QStringLiteral("  报课"))) << shown.join('|').toStdString();
        // Removed before the next round so that each text is tested on a page standing alone in
        // the host.
        delete page;
        settle();
    }
}

// A stage test that isn't done makes the plan list show a hint and the test button. Tapping it
// asks the service for the state and then opens the code in an overlay, where it stays until its
// close button is used.
TEST_F(WordPageTest, TheStageTestButtonTwiceOpensOneOverlayInTheWindowInset) {
    scriptEnrolments(R"([{"id": 6001, "type": "正常", "pay_time": "2024-12-15", "packages": [
        {"id": 8102, "name": "新概念英语一册", "test_status": 0, "xuean_will_count": 0,
         "xuean": [{"no": "01", "day": "2025-06-20", "name": "学案01", "status": 0}]}]}])");
    AppliedClassesWordPage* page = open();
    WordPlanWidget* plans = page->cards()[0]->planWidget();
    ASSERT_TRUE(plans->hint());
    ASSERT_EQ(plans->actionButton()->text(), WordPlanWidget::kStageTest);
    reveal(page, plans->actionButton());
    ServiceDouble::Scripted slow;
    // The delay keeps the check pending for a while, so the dialog has to be opened from a reply
    // that comes well after the tap.
    slow.delayMs = 150;
    slow.entry = DJson{{"data", {{"is_done", 0}, {"code_url", service->fileUrl(QStringLiteral("stage_test_qr.jpg")).toStdString()}}}};
    service->script("MemberEnrollXueanCheck", slow);
    tapOn(plans->actionButton());
    waitIdle("MemberEnrollXueanCheck");
    // The first check has finished by now, so this tap comes while the dialog is up. A second
    // entry here would leave one dialog hidden behind the other.
    tapOn(plans->actionButton());
    waitIdle("MemberEnrollXueanCheck");
    ASSERT_EQ(overlays<QRCodeDialog>().size(), 1);
    QRCodeDialog* dialog = overlays<QRCodeDialog>()[0];
    EXPECT_EQ(dialog->size(), QSize(su::wi(408), su::hi(450)));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("title"))->text(), QStringLiteral("李思源的阶段测试"));
    OverlayEntryWidget* entry = OverlayLayer::of(root.get())->entries().last();
    // The entry doesn't cover the whole window: it stays clear by 90 on the left, 60 at the top
    // and 10 on the other two sides, all in scaled units.
    EXPECT_EQ(entry->geometry(), root->rect().adjusted(su::wi(90), su::hi(60), -su::wi(10), -su::hi(10)));
    // The picture is fetched separately after the dialog appears, so a pixmap with a width is the
    // sign that it has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->codePicture()->pixmap().width() > 0; }, 5000));
    // The scrim takes no taps.
    tapAt(entry, QPoint(5, 5));
    EXPECT_EQ(overlays<QRCodeDialog>().size(), 1);
    screenshot::save(root.get(), QStringLiteral("word_stage_test_code"));

    tapOn(dialog->findChild<QWidget*>(QStringLiteral("saveButton")));
    // Saving is asynchronous. The folder is read after the launch has been recorded, and the file
    // is named after the member.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell.launched.size() == 1; }, 10000));
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("@李思源 阶段测试.jpg")});
    EXPECT_EQ(overlays<QRCodeDialog>().size(), 1) << "saving leaves it open";
    tapOn(dialog->findChild<QWidget*>(QStringLiteral("close")));
    EXPECT_TRUE(overlays<QRCodeDialog>().isEmpty());
}

// Opens the dialog through the controller with the done flag at 1, skipping the button and the
// check request. It then shows the completed view in place of a code.
TEST_F(WordPageTest, ADoneStageTestOffersGeneratingWhichOnlyReloads) {
    AppliedClassesWordPage* page = open();
    const auto package = page->cards()[0]->enrolment()->packages->at(0);
    page->controller()->toShowLearnPlanTestDialog(page, package, 1, QString());
    settle();
    ASSERT_EQ(overlays<QRCodeDialog>().size(), 1);
    QRCodeDialog* dialog = overlays<QRCodeDialog>()[0];
    EXPECT_TRUE(dialog->findChild<QWidget*>(QStringLiteral("completeView")));
    EXPECT_FALSE(dialog->codePicture());
    screenshot::save(root.get(), QStringLiteral("word_stage_test_done"));
    // Counted just before the tap, so the wait below is met by a new load and not by the one from
    // opening the page.
    const int loads = sent("memberEnrollWordList");
    tapOn(dialog->findChild<QWidget*>(QStringLiteral("generateLink")));
    EXPECT_TRUE(overlays<QRCodeDialog>().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return sent("memberEnrollWordList") > loads; }, 5000));
    waitIdle("memberEnrollWordList");
    // The link closes the dialog and reloads the list; the generating request itself must not have
    // been sent at any point in this test.
    EXPECT_EQ(sent("memberEnrollXueanGenerate"), 0);
}

// Halving the window halves the dialog and the button inside it, 408 × 450 to 204 × 225 and 100 ×
// 30 to 50 × 15. The same two pointers are used throughout, so the open dialog must resize in
// place and not be rebuilt.
TEST_F(WordPageTest, TheStageTestCodeAndItsSaveButtonFollowAChangeOfTheWindowSize) {
    AppliedClassesWordPage* page = open();
    const auto package = page->cards()[0]->enrolment()->packages->at(0);
    page->controller()->toShowLearnPlanTestDialog(page, package, 0, QString());
    settle();
    ASSERT_EQ(overlays<QRCodeDialog>().size(), 1);
    QRCodeDialog* dialog = overlays<QRCodeDialog>()[0];
    auto* save = dialog->findChild<ButtonSubmit*>(QStringLiteral("saveButton"));
    ASSERT_TRUE(save);
    EXPECT_EQ(save->boxRect().size(), QSize(100, 30));

    ScreenUtil::instance().setWindowSize(QSize(960, 540));
    settle();
    EXPECT_EQ(dialog->size(), QSize(204, 225));
    EXPECT_EQ(save->boxRect().size(), QSize(50, 15));
    ScreenUtil::instance().setWindowSize(QSize(1920, 1080));
    settle();
    EXPECT_EQ(dialog->size(), QSize(408, 450));
    EXPECT_EQ(save->boxRect().size(), QSize(100, 30));
    EXPECT_EQ(save->text(), QStringLiteral("保存图片"));
}

TEST(QRCodeDialogTest, OnlyWebAddressesAreFetched) {
    EXPECT_TRUE(QRCodeDialog::isFetchable(QUrl(QStringLiteral("https://cdn.example.com/qr/1.jpg"))));
    EXPECT_TRUE(QRCodeDialog::isFetchable(QUrl(QStringLiteral("http://127.0.0.1:8765/files/qr.jpg"))));
    for (const char* url : {"file:///etc/passwd", "ftp://example.com/qr.jpg", "qrc:/images/a.png", "", "http://"})
        EXPECT_FALSE(QRCodeDialog::isFetchable(QUrl(QString::fromUtf8(url)))) << url;
}

// Follows the training column through a download, the generate button and an empty list. The first
// row has an answer sheet and the second has none, which is why these two are compared.
TEST_F(WordPageTest, TrainingLinksFetchTheirFileAndGenerateLoadsTheFormFirst) {
    AppliedClassesWordPage* page = open();
    TrainWidget* trains = page->cards()[0]->trainWidget();
    const auto rows = trains->rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0]->findChild<QWidget*>(QStringLiteral("answerLink")));
    EXPECT_FALSE(rows[1]->findChild<QWidget*>(QStringLiteral("answerLink")));
    // The links of rows with and without an answer sheet line up.
    const auto linkX = [](QWidget* row) {
        return row->findChild<QWidget*>(QStringLiteral("exerciseLink"))->geometry().right();
    };
    EXPECT_EQ(linkX(rows[0]), linkX(rows[1]));
    reveal(page, rows[1]);
    tapOn(rows[1]->findChild<QWidget*>(QStringLiteral("exerciseLink")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell.launched.size() == 1; }, 10000));
    // The request names the training of the tapped row and the kind of file; the saved file then
    // takes its name from the member and the training.
    EXPECT_EQ(lastParam("memberEnrollTrainDownload"), DJson::parse(R"({"train_id": 4102, "type": 1})"));
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("李思源  第13份专项训练 阅读理解.pdf")});

    reveal(page, trains->generateButton());
    tapOn(trains->generateButton());
    EXPECT_EQ(generates, 1);
    // Accepts the request as either still running or already counted, since the moment it moves
    // from one state to the other isn't fixed. Waiting for it afterwards makes the grades below
    // available.
    EXPECT_TRUE(agent().isInFlight(QStringLiteral("memberEnrollTrainFilter")) || sent("memberEnrollTrainFilter") == 1);
    waitIdle("memberEnrollTrainFilter");
    EXPECT_EQ(page->controller()->grades.size(), 4);

    // An empty list is a valid answer: the card is still built and its training widget simply has
    // no rows.
    service->script("memberEnrollTrainList", withEntry(DJson{{"data", DJson::array()}}));
    page = open();
    TrainWidget* none = page->cards()[0]->trainWidget();
    EXPECT_TRUE(none->rows().isEmpty());
}

// A reload replaces the cards, which would throw the reader back to the top. The controller
// records the offset while the list scrolls and puts it back once the new cards are there.
TEST_F(WordPageTest, ARefreshBringsTheListBackAtItsOffset) {
    AppliedClassesWordPage* page = open();
    QScrollBar* bar = page->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 100);
    bar->setValue(120);
    EXPECT_EQ(page->controller()->recordedOffset(), 120);
    // The argument is the package to have selected after the reload, so the second one is marked
    // at the end although the first was selected before.
    page->controller()->refreshData(page->cards()[0]->enrolment()->packages->at(1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->cards().size() == 2; }, 5000));
    waitIdle("memberEnrollWordList");
    // The offset can be restored only when the new cards have been laid out and the scroll range
    // has grown again, so the event loop gets a little more time.
    QTest::qWait(50);
    EXPECT_EQ(bar->value(), 120);
    EXPECT_TRUE(page->cards()[0]->enrolment()->packages->at(1)->isSelect);
}

// Two pages exist at once here, as when a tab is reopened before the old one is gone. The registry
// must answer with the newer controller, and the late removal of the older page must not
// unregister it.
TEST_F(WordPageTest, AReopenedTabGetsItsOwnControllerAndTheOldOneRemovesOnlyItsOwn) {
    AppliedClassesWordPage* first = open();
    QPointer<AppliedClassesWordController> old = first->controller();
    AppliedClassesWordPage* second = open();
    EXPECT_NE(second->controller(), old.data());
    EXPECT_EQ(registry().find<AppliedClassesWordController>(), second->controller());
    delete first;
    settle();
    // The first controller goes away with its page, which the guarded pointer shows by turning
    // null.
    EXPECT_FALSE(old);
    EXPECT_EQ(registry().find<AppliedClassesWordController>(), second->controller());
}

}  // namespace
