// The word tab as the member detail flow shows it, against the double.

#include "common/widget/button_submit.h"
#include "common/widget/tap_area.h"
#include "pages/members/dialog/information/applied_classes_word/applied_classes_word_page.h"
#include "pages/members/dialog/information/applied_classes_word/widget/add_train_dialog.h"
#include "pages/members/dialog/information/applied_classes_word/widget/qr_code_dialog.h"
#include "pages/members/dialog/information/applied_classes_word/widget/train_widget.h"
#include "pages/members/dialog/information/applied_classes_word/widget/word_plan_widget.h"
#include "pages/members/dialog/member_info_dialog.h"
#include "pages/members/provider/common_member_detail_show.h"
#include "support/screenshot.h"
#include "word_tab_fixture.h"

#include <QScrollArea>
#include <QScrollBar>

namespace {

// Opens the member dialogs from a board inside the root and drives them by taps. The flow hands
// back no pointer to a dialog, so shown() searches the overlay for it, and pages are looked up
// again after a step that may replace them.
class WordTabFlowTest : public WordTabTest {
protected:
    void SetUp() override {
        WordTabTest::SetUp();
        // The root is the board's parent and deletes it, so TearDown has nothing to free here.
        board = new QWidget(root.get());
        board->setGeometry(100, 80, 1700, 950);
        board->show();
    }
    void TearDown() override {
        // A result toast raised by the last step gets its full time plus 100 ms to run out before
        // the fixture below takes the host apart.
        QTest::qWait(int(MemberDialogManager::kResultToastDuration.count()) + 100);
        WordTabTest::TearDown();
    }
    // The loop does not stop at the first match: when two entries hold a T, the later one in
    // entries() is returned. With no match the result is null, which the tests use to check that a
    // dialog is closed.
    template <class T>
    T* shown() const {
        T* found = nullptr;
        for (OverlayEntryWidget* entry : OverlayLayer::of(root.get())->entries())
            if (auto* w = entry->findChild<T*>()) found = w;
        return found;
    }
    // The information panel on the word tab, loaded.
    AppliedClassesWordPage* openWordTab() {
        auto m = member(R"({"id": 1001})");
        CommonMemberDetailShow::showMemberDetailsDialog(m, board, {}, {}, {.tabIndex = 2});
        return waitForTab();
    }
    // Waits until the newest information panel shows the word page with its two cards. The panel
    // is looked up on every poll and once more at the end, because it may be opened or replaced
    // while events run. The result is null when another page is shown, so callers assert it.
    // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value.
    AppliedClassesWordPage* waitForTab() {
        EXPECT_TRUE(QTest::qWaitFor([&] {
            auto* panel = shown<MemberInfoDialog>();
            auto* page = panel ? qobject_cast<AppliedClassesWordPage*>(panel->shownPage()) : nullptr;
            return page && page->cards().size() == 2;
        }, 8000));
        // Two cards on the page do not prove that the training list request is over, so that one
        // is waited for by name.
        waitIdle("memberEnrollTrainList");
        auto* panel = shown<MemberInfoDialog>();
        return panel ? qobject_cast<AppliedClassesWordPage*>(panel->shownPage()) : nullptr;
    }
    // Scrolls with no margin and lets the layout settle, so that a following tap meets the widget
    // at its final place.
    static void reveal(AppliedClassesWordPage* page, QWidget* widget) {
        page->scrollArea()->ensureWidgetVisible(widget, 0, 0);
        settle();
    }

    QWidget* board = nullptr;
};

TEST_F(WordTabFlowTest, GeneratingAStudyPlanToastsAndShowsTheNewPlanInView) {
    AppliedClassesWordPage* page = openWordTab();
    ASSERT_TRUE(page);
    WordEnrolmentCard* card = page->cards()[0];
    WordPlanWidget* plans = card->planWidget();
    ASSERT_EQ(plans->actionButton()->text(), WordPlanWidget::kGenerate);
    reveal(page, plans->actionButton());
    tapOn(plans->actionButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return resultTexts().contains(QStringLiteral("已生成")); }, 5000));
    // The page's cards are read anew on each poll, with checks for an empty list and a null plan
    // widget, since a reload may remake them. The pointers taken before the tap are not used again
    // for the same reason.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !page->cards().isEmpty() && page->cards()[0]->planWidget() &&
               page->cards()[0]->planWidget()->rows().size() == 4;
    }, 5000));
    // Four rows being there does not prove that the list has scrolled yet, so a little time passes
    // before the bar is read.
    QTest::qWait(50);
    WordPlanWidget* fresh = page->cards()[0]->planWidget();
    QScrollBar* bar = fresh->scrollArea()->verticalScrollBar();
    // Gives the next check its meaning: in a list that fits its area, value and maximum would both
    // be 0 and be equal without any scrolling.
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum()) << "the newest plan is in view";
    // With four plans listed, the first placeholder carries the number after them, 05.
    EXPECT_EQ(fresh->placeholderTexts().first(), QStringLiteral("05"));
    screenshot::save(root.get(), QStringLiteral("word_tab_after_generate"));
}

TEST_F(WordTabFlowTest, SavingTheStageTestPictureFillsThePickedFolderAndOpensIt) {
    AppliedClassesWordPage* page = openWordTab();
    ASSERT_TRUE(page);
    // The second package has no plans yet: generate one, then its stage test.
    WordEnrolmentCard* card = page->cards()[0];
    reveal(page, card->packageRows()[1]);
    tapOn(card->packageRows()[1]);
    tapOn(card->planWidget()->actionButton());
    // A single row also shows that the plan went to the second package: the first one has four
    // rows after a generate, as the test above expects.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !page->cards().isEmpty() && page->cards()[0]->planWidget() &&
               page->cards()[0]->planWidget()->rows().size() == 1;
    }, 5000));
    dismissResults();
    WordPlanWidget* plans = page->cards()[0]->planWidget();
    // The one action button first generates a plan and then, once the package has its plan, offers
    // the stage test. Without this check a wrong state would make the tap below generate a second
    // plan.
    ASSERT_EQ(plans->actionButton()->text(), WordPlanWidget::kStageTest);
    reveal(page, plans->actionButton());
    tapOn(plans->actionButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown<QRCodeDialog>() != nullptr; }, 5000));
    tapOn(shown<QRCodeDialog>()->findChild<QWidget*>(QStringLiteral("saveButton")));
    // The folder is read only after the shell was asked to open it, which is expected to follow
    // the saving of the picture.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell.launched.size() == 1; }, 10000));
    EXPECT_EQ(shell.launched[0], QUrl::fromLocalFile(folder.path()));
    // The list must match exactly and includes hidden files, so a leftover partial file would fail
    // here too.
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("@李思源 阶段测试.jpg")});
}

TEST_F(WordTabFlowTest, AFailedStudyPlanDownloadOpensNoFolder) {
    AppliedClassesWordPage* page = openWordTab();
    ASSERT_TRUE(page);
    // A hundred failures are far more than the tries made for one file, so no try succeeds.
    service->scriptFile(QStringLiteral("xuean_01.pdf"), {.failTimes = 100});
    PlanRow* row = page->cards()[0]->planWidget()->rows()[0];
    reveal(page, row->downloadLink());
    tapOn(row->downloadLink());
    // The first request and five retries make six. The 5 ms retry delay set by the fixture keeps
    // this short.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->fileRequests().size() == 6; }, 10000));
    // That nothing is opened can only be checked after giving a late launch some time to happen.
    QTest::qWait(100);
    EXPECT_TRUE(shell.launched.isEmpty());
    EXPECT_TRUE(filesInFolder().isEmpty());
    // The folder is asked for once per download, not once per try.
    EXPECT_EQ(picks, 1);
}

TEST_F(WordTabFlowTest, GeneratingATrainingShowsItOnTheWordTabAndFreesTheController) {
    AppliedClassesWordPage* page = openWordTab();
    ASSERT_TRUE(page);
    TrainWidget* trains = page->cards()[0]->trainWidget();
    reveal(page, trains->generateButton());
    tapOn(trains->generateButton());
    auto* dialog = shown<AddTrainDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(shown<MemberInfoDialog>()) << "every member dialog closed";
    waitIdle("memberEnrollTrainFilter");
    settle();
    // A QPointer turns null when its object is deleted, which lets the test see later whether the
    // controller went with the dialog.
    QPointer<AppliedClassesWordController> formController = dialog->controller();
    ASSERT_TRUE(formController);
    EXPECT_EQ(formController->grades.size(), 4) << "the options arrive in the open dialog";
    ASSERT_EQ(dialog->typeChips().size(), 3);
    tapOn(dialog->typeChips()[0]);
    tapOn(dialog->typeChips()[2]);
    tapOn(dialog->plusButton());
    tapOn(dialog->submitButton());
    waitIdle("memberEnrollTrainAdd");
    // Chips 0 and 2 become the ids 1 and 3, sent as a string that holds a JSON list and not as an
    // array. One tap on plus gives the amount 2. The test touches neither ability nor grade, so 0
    // and 6 are what the form starts with.
    EXPECT_EQ(lastParam("memberEnrollTrainAdd"),
              DJson::parse(R"({"member_id": 1001, "question_ids": "[1,3]", "ability": 0, "grade_id": 6, "amount": 2})"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return resultTexts().contains(QStringLiteral("已生成")); }, 5000));
    EXPECT_FALSE(shown<AddTrainDialog>());
    // The dialog's deletion may be deferred, so events run before the pointer is checked.
    settle();
    EXPECT_FALSE(formController) << "the controller goes with the dialog";
    // The first page went away with its panel when the training dialog opened, so the pointer has
    // to be fetched from the reopened panel before it is used again.
    page = waitForTab();
    ASSERT_TRUE(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->cards()[0]->trainWidget()->rows().size() == 5; }, 5000));
    // The new training is expected at the head of the controller's list, not at its end.
    EXPECT_EQ(page->controller()->trainings.at(0)->no, QStringLiteral("015"));
}

TEST_F(WordTabFlowTest, BackFromTheTrainingDialogReturnsToTheWordTab) {
    AppliedClassesWordPage* page = openWordTab();
    ASSERT_TRUE(page);
    reveal(page, page->cards()[0]->trainWidget()->generateButton());
    tapOn(page->cards()[0]->trainWidget()->generateButton());
    auto* dialog = shown<AddTrainDialog>();
    ASSERT_TRUE(dialog);
    waitIdle("memberEnrollTrainFilter");
    tapOn(dialog->backArrow());
    EXPECT_FALSE(shown<AddTrainDialog>());
    // The panel from the start of the test was closed by the generate button, so going back opens
    // another one and the page is fetched again.
    page = waitForTab();
    ASSERT_TRUE(page);
    EXPECT_EQ(shown<MemberInfoDialog>()->shownTab(), 2);
}

}  // namespace
