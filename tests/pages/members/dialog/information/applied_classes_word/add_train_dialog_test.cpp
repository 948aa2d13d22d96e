/*
 * Drives the dialog that adds a training through real taps and checks both what it shows and what
 * it changes in the controller behind it. The fixture puts a controller in the registry, starts
 * loading the form options from a scripted reply, and shows the dialog on top of it. Choices go
 * from the widgets into the controller, a submit goes from there to the service, and the outcome
 * returns through the dialog's callbacks. The form must be loaded before a tap makes sense, so
 * each test begins with open().
 */
#include "common/widget/button_submit.h"
#include "common/widget/tap_area.h"
#include "pages/members/dialog/information/applied_classes_word/widget/add_train_dialog.h"
#include "common/widget/members_select_menu_list.h"
#include "common/widget/members_select_pop.h"
#include "support/quick_taps.h"
#include "support/screenshot.h"
#include "word_tab_fixture.h"

#include <QLabel>

namespace {

// The normal and the custom level both have ability 0, so they can't be told apart by that number.
// Of the grades, 29 uses the junior question types and 30 the senior ones.
const char* const kFilter = R"({"ability": 850,
    "grade": [{"id": 6, "name": "六年级", "option": 1}, {"id": 29, "name": "初三"}, {"id": 30, "name": "高一"}],
    "difficulty": [{"ability": -100, "name": "简单", "desc": "比当前能力低100"}, {"ability": 0, "name": "正常", "desc": ""},
                   {"ability": 0, "name": "自定义", "desc": "自选词汇量"}],
    "tixing_junior": [{"id": 1, "name": "单选题"}, {"id": 2, "name": "完形填空"}, {"id": 3, "name": "阅读理解"}],
    "tixing_senior": [{"id": 11, "name": "语法填空"}, {"id": 12, "name": "七选五"}]})";

class AddTrainDialogTest : public WordTabTest {
protected:
    // The options are requested before the dialog is built but awaited after it is shown, so the
    // dialog has to fill itself when they arrive. The member is set first because the controller's
    // requests carry its id.
    AddTrainDialog* open() {
        controller = registry().putShared<AppliedClassesWordController>();
        controller->member = member(R"({"id": 1001, "name": "李思源"})");
        service->script("memberEnrollTrainFilter", withEntry(DJson{{"data", DJson::parse(kFilter)}}));
        controller->getTrainFilterData();
        auto* dialog = new AddTrainDialog({.onBack = [this] { ++backs; },
                                           .onResult = [this](bool ok, const QString& text) { results.append({ok, text}); },
                                           .pageArea = host,
                                           .controller = controller});
        dialog->setFixedHeight(host->height());
        show(dialog);
        waitIdle("memberEnrollTrainFilter");
        settle();
        return dialog;
    }
    // Asks the dialog for its chips at each call, since a change of grade replaces the names on
    // show.
    QStringList chipNames(AddTrainDialog* d) const {
        QStringList out;
        for (TapArea* chip : d->typeChips()) out.append(chip->findChild<QLabel*>()->text());
        return out;
    }

    // Shared with the dialog, so a test can compare a label with the value behind it.
    std::shared_ptr<AppliedClassesWordController> controller;
    int backs = 0;
    QList<QPair<bool, QString>> results;
};

TEST_F(AddTrainDialogTest, TheFormShowsTheOptionsAsTheyArrive) {
    AddTrainDialog* d = open();
    EXPECT_EQ(d->width(), su::wi(410));
    EXPECT_EQ(d->gradeSelect()->shownText(), QStringLiteral("六年级"));
    EXPECT_EQ(d->vocabularyLabel()->text(), QStringLiteral("（学员当前词汇力850）"));
    // A description is added in brackets after the level's name; the second level has an empty one
    // and shows the bare name.
    ASSERT_EQ(d->levelRows().size(), 3);
    EXPECT_EQ(d->levelRows()[0]->findChild<QLabel*>()->text(), QStringLiteral("简单（比当前能力低100）"));
    EXPECT_EQ(d->levelRows()[1]->findChild<QLabel*>()->text(), QStringLiteral("正常"));
    EXPECT_EQ(chipNames(d), (QStringList{"单选题", "完形填空", "阅读理解"}));
    EXPECT_EQ(d->copiesLabel()->text(), QStringLiteral("1份"));
    EXPECT_EQ(d->submitButton()->boxRect().size(), QSize(su::wi(130), su::hi(40)));
    EXPECT_FALSE(d->customSelect());
    screenshot::save(d, QStringLiteral("word_add_train_dialog"));
}

TEST_F(AddTrainDialogTest, AtMostTwoTypesTheOthersVeiled) {
    AddTrainDialog* d = open();
    tapOn(d->typeChips()[0]);
    tapOn(d->typeChips()[1]);
    // With two types chosen, the remaining chip is veiled while the chosen ones stay clear, so
    // that they can still be tapped off.
    EXPECT_TRUE(d->chipVeiled(2));
    EXPECT_FALSE(d->chipVeiled(0));
    tapOn(d->typeChips()[2]);
    EXPECT_FALSE(*controller->juniorTypes.at(2)->isSelect) << "a third does nothing";
    // Dropping one of the two frees a place: the veil goes and the third chip, which ignored the
    // tap before, now accepts it.
    tapOn(d->typeChips()[1]);
    EXPECT_FALSE(*controller->juniorTypes.at(1)->isSelect);
    EXPECT_FALSE(d->chipVeiled(2));
    tapOn(d->typeChips()[2]);
    EXPECT_TRUE(*controller->juniorTypes.at(2)->isSelect);
}

TEST_F(AddTrainDialogTest, ASeniorGradeShowsTheSeniorTypesWithNothingChosen) {
    AddTrainDialog* d = open();
    tapOn(d->typeChips()[0]);
    // Row 2 is grade 30, which switches the chips to the senior types. The junior choice made
    // above must be cleared, not just hidden, and the same holds on the way back through row 1.
    pickRow(d->gradeSelect(), 2);
    EXPECT_EQ(controller->gradeIndex(), 2);
    EXPECT_EQ(chipNames(d), (QStringList{"语法填空", "七选五"}));
    EXPECT_FALSE(*controller->juniorTypes.at(0)->isSelect);
    tapOn(d->typeChips()[1]);
    pickRow(d->gradeSelect(), 1);
    EXPECT_EQ(chipNames(d), (QStringList{"单选题", "完形填空", "阅读理解"}));
    EXPECT_FALSE(*controller->seniorTypes.at(1)->isSelect);
}

TEST_F(AddTrainDialogTest, CopiesStayBetweenOneAndNine) {
    AddTrainDialog* d = open();
    tapOn(d->minusButton());
    EXPECT_EQ(controller->copies(), 1);
    // Ten taps from 1 would give 11, so this goes past the upper limit.
    for (int i = 0; i < 10; ++i) tapOn(d->plusButton());
    EXPECT_EQ(controller->copies(), 9);
    EXPECT_EQ(d->copiesLabel()->text(), QStringLiteral("9份"));
    tapOn(d->minusButton());
    EXPECT_EQ(d->copiesLabel()->text(), QStringLiteral("8份"));
}

// Plus raises the copies by 1, minus lowers them by 1, at every
// tap, also the second of two quick ones (it arrives as a double click).
TEST_F(AddTrainDialogTest, QuickTapsOnTheSteppersCountEveryOne) {
    AddTrainDialog* d = open();
    // The quick taps are sent to the window, so each button's centre is converted to the root
    // widget's coordinates.
    const auto centre = [this](QWidget* w) { return w->mapTo(root.get(), w->rect().center()); };
    quick_taps::taps(root->windowHandle(), centre(d->plusButton()), 4);
    EXPECT_EQ(controller->copies(), 5) << "four taps 0.15 s apart";
    EXPECT_EQ(d->copiesLabel()->text(), QStringLiteral("5份"));
    quick_taps::taps(root->windowHandle(), centre(d->minusButton()), 2);
    EXPECT_EQ(controller->copies(), 3);
    // From 3, ten more would give 13; the limit holds for quick taps as well.
    quick_taps::taps(root->windowHandle(), centre(d->plusButton()), 10);
    EXPECT_EQ(controller->copies(), 9) << "ten more stop at nine";
    EXPECT_EQ(d->copiesLabel()->text(), QStringLiteral("9份"));
}

TEST_F(AddTrainDialogTest, TheCustomLevelTakesAValueEvenWithADescription) {
    AddTrainDialog* d = open();
    tapOn(d->typeChips()[0]);
    tapOn(d->levelRows()[2]);
    EXPECT_EQ(controller->difficultyIndex(), 2);
    ASSERT_TRUE(d->customSelect());
    EXPECT_EQ(d->customSelect()->shownText(), QStringLiteral("请选择"));
    // A type is already chosen, so the missing custom value is what stops this submit. The toast
    // has to be dismissed before the form is used again.
    tapOn(d->submitButton());
    ASSERT_FALSE(resultTexts().isEmpty());
    EXPECT_EQ(resultTexts().last(), QStringLiteral("请选择自定义选项"));
    EXPECT_EQ(sent("memberEnrollTrainAdd"), 0);
    dismissResults();
    // The custom values go up in hundreds, so row 2 is 300. That value is sent as the ability in
    // place of the level's own 0.
    pickRow(d->customSelect(), 2);
    EXPECT_EQ(controller->customIndex(), 2);
    tapOn(d->submitButton());
    waitIdle("memberEnrollTrainAdd");
    EXPECT_EQ(lastParam("memberEnrollTrainAdd"),
              DJson::parse(R"({"member_id": 1001, "question_ids": "[1]", "ability": 300, "grade_id": 6, "amount": 1})"));
    ASSERT_EQ(results.size(), 1);
    EXPECT_TRUE(results[0].first);
    tapOn(d->levelRows()[0]);
    EXPECT_FALSE(d->customSelect()) << "only while the custom level is chosen";
}

TEST_F(AddTrainDialogTest, ARefusalIsReportedAndTheBackArrowToo) {
    AddTrainDialog* d = open();
    // A type is the one thing left to choose: the grade and the level are preselected when the
    // options load.
    tapOn(d->typeChips()[0]);
    service->script("memberEnrollTrainAdd", refusal());
    tapOn(d->submitButton());
    waitIdle("memberEnrollTrainAdd");
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0], qMakePair(false, QStringLiteral("服务繁忙")));
    // The dialog is still in place after the refusal and reports the back tap through its own
    // callback.
    tapOn(d->backArrow());
    EXPECT_EQ(backs, 1);
}

}  // namespace
