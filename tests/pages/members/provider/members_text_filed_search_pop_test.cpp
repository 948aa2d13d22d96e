/*
 * Drives a member search field with real key and mouse events in a shown, active window, and
 * checks which searches it starts, which rows its menu shows and when the menu opens or closes.
 * The test plays the field's owner: each search hands over a completion callback, which is stored
 * and called later, out of order or with no count at all. The callback carries only a number; the
 * row texts are then read back by index from the owner's list. That list must therefore be filled
 * before the callback runs.
 */
#include "common/widget/anchored_pop_menu.h"
#include "common/widget/highlight_text.h"
#include "common/widget/input_text_field.h"
#include "pages/home_search/members_text_filed_search_pop.h"
#include "provider_fixture.h"
#include "support/quick_taps.h"
#include "support/screenshot.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using Done = MembersTextFiledSearchPop::SearchDone;

// The owner: holds its results and completes each search when the test says.
struct Owner {
    QStringList results;
    QStringList searches;
    // Entry i belongs to entry i of the searches list. Completed callbacks are never removed, so
    // the indexes stay valid for the whole test.
    QList<Done> pending;
    QList<int> picks;

    // The callbacks capture this owner's address. Assigning a fresh value to the same object keeps
    // them working, but a copy's callbacks would still write to the original. A row outside the
    // list reads as empty text.
    MembersTextFiledSearchPop::Args args() {
        return {
            .onSelect = [this](int row) { picks.append(row); },
            .hintText = QStringLiteral("搜索会员"),
            .itemCount = 0,
            .itemText = [this](int row) { return results.value(row); },
            .fieldWidth = 250,
            .onSearch =
                [this](const QString& text, Done done) {
                    searches.append(text);
                    pending.append(std::move(done));
                },
        };
    }
    // Completes search `i` (in the order started) with these results.
    void complete(int i, QStringList rows) {
        // The rows go in first, because the field may ask for their texts as soon as it learns the
        // count.
        results = std::move(rows);
        pending[i](int(results.size()));
    }
};

class SearchPopTest : public ProviderTest {
protected:
    void SetUp() override {
        ProviderTest::SetUp();
        window->activateWindow();
        // Key events and the focus checks depend on an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        field = new MembersTextFiledSearchPop(owner.args(), window.get());
        field->move(600, 40);
        field->show();
        settle();
    }
    QLineEdit* editor() { return qobject_cast<QLineEdit*>(field->input()->editor()); }
    // Adds to the text already there, one change per character, so "13" starts search 0 for "1"
    // and search 1 for "13". Tests pick the index to complete by that rule.
    void type(const QString& text) {
        tapOn(editor());
        typeText(editor(), text);
        settle();
    }
    // Selecting everything first makes the removal a single change, straight to empty, which
    // starts no search.
    void clearInput() {
        QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor(), Qt::Key_Backspace);
        settle();
    }
    QStringList rowTexts() {
        QStringList texts;
        for (QWidget* row : field->resultRows()) texts.append(row->findChild<HighlightText*>()->shownText());
        return texts;
    }

    Owner owner;
    MembersTextFiledSearchPop* field = nullptr;
};

TEST_F(SearchPopTest, EveryChangeSearchesAndTheCountOfTheLastCompletedSearchShows) {
    type(QStringLiteral("13"));
    EXPECT_EQ(owner.searches, (QStringList{QStringLiteral("1"), QStringLiteral("13")}));
    EXPECT_FALSE(field->isMenuShowing());

    owner.complete(1, {QStringLiteral("李思源    13812345678"), QStringLiteral("李思琪    13812349999")});
    settle();
    ASSERT_TRUE(field->isMenuShowing());
    EXPECT_EQ(field->resultCount(), 2);
    // The older search, for "1", answers last and wins: the field does not match answers to the
    // current text, so the count goes from 2 to 3.
    owner.complete(0, {QStringLiteral("张一鸣    13900001234"), QStringLiteral("陈小雨    13712345678"),
                       QStringLiteral("李思源    13812345678")});
    settle();
    EXPECT_EQ(field->resultCount(), 3);
    EXPECT_EQ(rowTexts().size(), 3);
}

TEST_F(SearchPopTest, RowsHighlightTheTypedTextAndHangUnderTheInput) {
    type(QStringLiteral("138"));
    // Three typed characters made three searches; index 2 is the one for the full "138".
    owner.complete(2, {QStringLiteral("李思源    13812345678"), QStringLiteral("李思琪    13812349999")});
    settle();
    ASSERT_TRUE(field->isMenuShowing());
    EXPECT_EQ(rowTexts(), (QStringList{QStringLiteral("李思源    13812345678"), QStringLiteral("李思琪    13812349999")}));
    const auto* label = field->resultRows().first()->findChild<HighlightText*>();
    EXPECT_EQ(label->spans(), (QList<HighlightText::Span>{{QStringLiteral("李思源    "), false},
                                                          {QStringLiteral("138"), true},
                                                          {QStringLiteral("12345678"), false}}));
    const QRect input = boxOf(field->input());
    const QRect box = field->menu()->boxRect();
    // QRect::bottom() is the last row inside the rectangle, so the + 1 reaches the first row below
    // the input and the 5 is the gap.
    EXPECT_EQ(box.top(), input.bottom() + 1 + 5);
    EXPECT_EQ(box.width(), 250);
    EXPECT_EQ(box.center().x(), input.center().x());
    EXPECT_EQ(box.height(), 2 * 36);
    screenshot::save(window.get(), QStringLiteral("search_pop_results"));
}

TEST_F(SearchPopTest, WhatAnEmptyResultShows) {
    struct Case {
        const char* name;
        QString typed;
        // No value means the search ended without an answer, which has to look the same as a count
        // of 0.
        std::optional<int> answer;
        bool none;
    };
    const QList<Case> cases{
        {"no match", QStringLiteral("王"), 0, true},
        {"search without an answer", QStringLiteral("王"), std::nullopt, true},
        {"spaces only", QStringLiteral("  "), 0, false},
    };
    for (const Case& c : cases) {
        clearInput();
        // Empties the recorded searches and callbacks, so that the size check below counts this
        // case alone.
        owner = Owner{};
        field->setArgs(owner.args());
        type(c.typed);
        // One search per character, blanks included: two spaces start two searches and are passed
        // on untrimmed.
        ASSERT_EQ(owner.searches.size(), c.typed.size()) << c.name;
        EXPECT_EQ(owner.searches.last(), c.typed) << c.name;
        owner.pending.last()(c.answer);
        settle();
        ASSERT_TRUE(field->isMenuShowing()) << c.name;
        EXPECT_EQ(field->resultCount(), 0) << c.name;
        EXPECT_TRUE(field->resultRows().isEmpty()) << c.name;
        EXPECT_EQ(field->showsNone(), c.none) << c.name;
        // With only spaces typed the menu still counts as showing, but its box has no height and
        // no "none" line.
        EXPECT_EQ(field->menu()->boxRect().height(), c.none ? 30 : 0) << c.name;
    }
}

TEST_F(SearchPopTest, ClearingTheInputEmptiesTheMenuAtOnceWithoutASearch) {
    type(QStringLiteral("13"));
    owner.complete(1, {QStringLiteral("李思源    13812345678")});
    settle();
    ASSERT_EQ(field->resultCount(), 1);
    QTest::keyClick(editor(), Qt::Key_Backspace);
    QTest::keyClick(editor(), Qt::Key_Backspace);
    settle();
    EXPECT_EQ(owner.searches.size(), 3);  // "1" again after the first backspace, none for ""
    EXPECT_EQ(field->resultCount(), 0);
    EXPECT_TRUE(field->isMenuShowing());
    EXPECT_FALSE(field->showsNone());
    // A late answer for the text that was cleared counts none.
    owner.complete(2, {QStringLiteral("李思源    13812345678")});
    settle();
    // The answer brought one row, yet the count stays 0 because the input is empty by now.
    EXPECT_EQ(field->resultCount(), 0);
}

TEST_F(SearchPopTest, APressOnARowPicksItEvenWhenDraggedOffAndTakesTheFocus) {
    type(QStringLiteral("李"));
    owner.complete(0, {QStringLiteral("李思源    13812345678"), QStringLiteral("李思琪    13812349999")});
    settle();
    QWidget* row = field->resultRows().at(1);
    // The mouse events go to the window itself, so the row's centre is translated into window
    // coordinates.
    const QPoint at = row->mapTo(window.get(), row->rect().center());
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
    settle();
    // Checked before the release: the press alone makes the pick. The release far away must
    // neither undo nor repeat it.
    EXPECT_EQ(owner.picks, QList<int>{1});
    QTest::mouseMove(window->windowHandle(), QPoint(1500, 900));
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, QPoint(1500, 900));
    settle();
    EXPECT_EQ(owner.picks, QList<int>{1});
    EXPECT_FALSE(field->isMenuShowing());
    EXPECT_FALSE(editor()->hasFocus());
    // A pick leaves the typed text as it was; filling in the chosen member is not the field's
    // doing.
    EXPECT_EQ(field->text(), QStringLiteral("李"));
}

TEST_F(SearchPopTest, FocusOpensAndClosesTheMenu) {
    auto* button = new QPushButton(QStringLiteral("刷新"), window.get());
    button->setGeometry(900, 700, 120, 40);
    button->show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });

    type(QStringLiteral("李"));
    owner.complete(0, {QStringLiteral("李思源    13812345678")});
    settle();
    ASSERT_TRUE(field->isMenuShowing());

    // A press elsewhere closes the menu and still reaches what it hit.
    tapOn(button);
    EXPECT_FALSE(field->isMenuShowing());
    EXPECT_EQ(clicks, 1);

    // Focus back on an input with text: open at once, without a search.
    tapOn(editor());
    EXPECT_TRUE(field->isMenuShowing());
    EXPECT_EQ(owner.searches.size(), 1);
    EXPECT_EQ(field->resultRows().size(), 1);

    // A press on the focused input opens the menu whatever the text.
    clearInput();
    // Hides the menu while the input keeps its focus, so that the next tap tests a press on an
    // already focused input.
    field->menu()->hide();
    tapOn(editor());
    EXPECT_TRUE(field->isMenuShowing());
    EXPECT_TRUE(field->resultRows().isEmpty());

    // Focus on an empty input from elsewhere does not open it.
    tapOn(button);
    ASSERT_FALSE(field->isMenuShowing());
    tapOn(editor());
    EXPECT_FALSE(field->isMenuShowing());
}

// Two quick taps on the input: the first brings the focus, the second (a
// double click) is a press on the focused input, as a slow one would be.
TEST_F(SearchPopTest, TheSecondOfTwoQuickTapsOnTheInputOpensTheMenu) {
    ASSERT_FALSE(editor()->hasFocus());
    // Created before the taps so that it sees them. A count of 1 proves that they really arrived
    // as a double click and not as two single ones.
    const quick_taps::DoubleClicks doubles;
    quick_taps::pair(window->windowHandle(), editor()->mapTo(window.get(), editor()->rect().center()));
    settle();
    ASSERT_EQ(doubles.count(), 1);
    EXPECT_TRUE(editor()->hasFocus());
    EXPECT_TRUE(field->isMenuShowing());
}

TEST_F(SearchPopTest, LongResultListsScrollInsideTheBoxLimit) {
    type(QStringLiteral("1"));
    QStringList many;
    for (int i = 0; i < 20; ++i) many.append(QStringLiteral("学员%1    1380000%2").arg(i).arg(1000 + i));
    owner.complete(0, many);
    settle();
    EXPECT_EQ(field->resultRows().size(), 20);
    // Twenty rows of 36 would need 720, so the box stops at its limit of 300 while all 20 rows
    // exist inside it.
    EXPECT_EQ(field->menu()->boxRect().height(), 300);
}

TEST_F(SearchPopTest, InputIsCutAtThirtyCharacters) {
    // The 31st character changes nothing in the input, so it starts no search either: 30
    // characters, 30 searches.
    type(QString(31, QLatin1Char('8')));
    EXPECT_EQ(field->text().size(), 30);
    EXPECT_EQ(owner.searches.size(), 30);
}

}  // namespace
