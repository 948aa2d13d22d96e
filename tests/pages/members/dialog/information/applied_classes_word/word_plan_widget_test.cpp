/*
 * Tests the plan list on its own, built from plain values with callbacks that write into lists, so
 * no page or request is involved. The number of plans, the test status and the count still to come
 * decide between placeholders, hint, empty view and action button. Taps are then checked by the
 * position or button code that reaches the callbacks.
 */
#include "common/widget/button_submit.h"
#include "pages/members/dialog/information/applied_classes_word/widget/word_plan_widget.h"
#include "word_tab_fixture.h"

#include <QLabel>

namespace {

using model::applied_classes_word_model::Plan;

// Makes plans numbered from 1 with one common status, done unless told otherwise. The plans are
// shared pointers, so a test can change single ones before building the widget.
QList<WordPlanWidget::Plan> plans(int count, std::optional<qint64> status = 1) {
    QList<WordPlanWidget::Plan> out;
    for (int i = 1; i <= count; ++i)
        out.append(std::make_shared<Plan>(Plan{.no = WordPlanWidget::placeholderNumber(i, 0), .status = status}));
    return out;
}

class WordPlanWidgetTest : public WordTabTest {
protected:
    WordPlanWidget* build(QList<WordPlanWidget::Plan> list, qint64 testStatus, qint64 willCount) {
        // Generating is allowed for an empty list whatever the test status, since there is nothing
        // to be tested on yet; with plans present the stage test has to be done first.
        const bool mayGenerate = list.isEmpty() || testStatus == 1;
        return show(new WordPlanWidget({.plans = std::move(list),
                                        .mayGenerate = mayGenerate,
                                        .testStatus = testStatus,
                                        .willCount = willCount,
                                        .onStatus = [this](int i, int s) { statuses.append({i, s}); },
                                        .onDownload = [this](int i) { downloads.append(i); },
                                        .onButton = [this](int b) { buttons.append(b); }}));
    }
    QList<QPair<int, int>> statuses;
    QList<int> downloads;
    QList<int> buttons;
};

TEST_F(WordPlanWidgetTest, WhatTheListAndItsActionShowByTestStatus) {
    struct Case {
        const char* name;
        int plans;
        qint64 testStatus;
        qint64 willCount;
        QStringList placeholders;
        bool hint;
        QString button;  // empty: "已生成所有学案!" instead
        int tapped;
    };
    // Placeholders continue the numbering after the existing plans: 4 plans and 3 to come give 05
    // to 07. With the test not done, the 5 to come stay hidden behind the hint. The last value is
    // the code the button reports, 0 for generating and 1 for the stage test; -1 marks the case
    // without a button.
    const Case cases[] = {
        {"done test, 3 to come after 4", 4, 1, 3, {"05", "06", "07"}, false, WordPlanWidget::kGenerate, 0},
        {"done test, 8 to come after 4", 4, 1, 8, {"05", "06", "07", "08", "09", "10", "11", "12"}, false, WordPlanWidget::kGenerate, 0},
        {"done test, none to come", 4, 1, 0, {}, false, QString(), -1},
        {"test not done", 2, 0, 5, {}, true, WordPlanWidget::kStageTest, 1},
        {"no plans yet", 0, 0, 0, {}, false, WordPlanWidget::kGenerate, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record outlives each widget, so without clearing it a later case would also find the
        // taps of earlier ones.
        buttons.clear();
        WordPlanWidget* w = build(plans(c.plans), c.testStatus, c.willCount);
        EXPECT_EQ(w->rows().size(), c.plans);
        EXPECT_EQ(w->placeholderTexts(), c.placeholders);
        EXPECT_EQ(w->hint() != nullptr, c.hint);
        EXPECT_EQ(w->emptyView() != nullptr, c.plans == 0);
        if (c.button.isEmpty()) {
            EXPECT_FALSE(w->actionButton());
            ASSERT_TRUE(w->allGenerated());
            EXPECT_EQ(w->allGenerated()->text(), WordPlanWidget::kAllGenerated);
        } else {
            ASSERT_TRUE(w->actionButton());
            EXPECT_EQ(w->actionButton()->text(), c.button);
            tapOn(w->actionButton());
            EXPECT_EQ(buttons, QList<int>{c.tapped});
        }
        delete w;
    }
}

// Taps report the zero-based position in the list, not the plan's number. A missing status counts
// as not done and is reported as 0, whereas 2 looks the same on screen but is reported unchanged.
TEST_F(WordPlanWidgetTest, RowsReportTheirStatusAndDownloadByPosition) {
    auto list = plans(3, 1);
    list[1]->status = 2;
    list[2]->status.reset();
    WordPlanWidget* w = build(list, 1, 0);
    EXPECT_EQ(w->rows()[0]->statusText(), QStringLiteral("已完成"));
    EXPECT_EQ(w->rows()[1]->statusText(), QStringLiteral("未完成"));
    EXPECT_EQ(w->rows()[2]->statusText(), QStringLiteral("未完成"));
    tapOn(w->rows()[1]->statusTap());
    tapOn(w->rows()[2]->statusTap());
    EXPECT_EQ(statuses, (QList<QPair<int, int>>{{1, 2}, {2, 0}}));
    tapOn(w->rows()[0]->downloadLink());
    EXPECT_EQ(downloads, QList<int>{0});
}

}  // namespace
