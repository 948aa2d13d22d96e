/*
 * Taps a select field in a test window and checks what it shows, how its menu is sized and placed,
 * and when that menu opens and closes. The fixture builds fields from one set of arguments whose
 * callback records the tapped index in picks and returns that row's text, so a test can follow a
 * tap from the row through the callback to the field's text. A field ignores taps for
 * kReopenGuardMs after its menu closes, so tests that open the same field again wait that out
 * first.
 */
#include "common/assets.h"
#include "common/widget/anchored_pop_menu.h"
#include "common/widget/members_select_menu_list.h"
#include "common/widget/members_select_pop.h"
#include "support/quick_taps.h"
#include "support/screenshot.h"
#include "support/test_paths.h"
#include "window_fixture.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// The order matters: tests tap rows by index and expect the matching text, such as row 2 giving
// 西城店.
const QStringList kStores{QStringLiteral("总店"), QStringLiteral("东湖店"), QStringLiteral("西城店"),
                          QStringLiteral("南山校区")};
// Blue is expected for an open field and the chosen row, kMain for a chosen text and the other
// rows, and kGrey for the placeholder while nothing is chosen.
const QColor kBlue = QColor::fromRgba(0xFF1D60FC);
const QColor kMain = QColor::fromRgba(0xFF222222);
const QColor kGrey = QColor::fromRgba(0xFF999999);

class SelectPopTest : public WindowTest {
protected:
    // The asset root is set before the base set-up runs, so whatever that creates can already find
    // its images in the data directory.
    void SetUp() override {
        Assets::setRoot(testPaths::dataDir());
        WindowTest::SetUp();
    }
    // The default of -1 means no choice. The callback writes to picks through this, so a field
    // built from these arguments must not be tapped once the fixture is gone. QStringList::value
    // gives an empty string for an index outside the list instead of failing.
    MembersSelectPop::Args storeArgs(int selectIndex = -1) {
        return {
            .itemText = [](int i) { return kStores.value(i); },
            .text = QStringLiteral("请选择门店"),
            .itemCount = int(kStores.size()),
            .onSelect =
                [this](int i) {
                    picks.append(i);
                    return kStores.value(i);
                },
            .selectIndex = selectIndex,
            .maxWidth = 240.0,
        };
    }
    // The window is the parent and deletes the field with itself, though a test may delete it
    // sooner. Settling after show() lets pending events run before a test reads geometry or taps.
    MembersSelectPop* field(MembersSelectPop::Args args, QPoint at = QPoint(400, 300)) {
        auto* f = new MembersSelectPop(std::move(args), window.get());
        f->move(at);
        f->show();
        settle();
        return f;
    }
    // Needs an open menu. The row's rectangle is in viewport coordinates and tapAt works in the
    // window's, hence the mapping. A failed ASSERT_NE returns from this helper only, so the
    // calling test carries on.
    void tapRow(MembersSelectPop* f, int row) {
        MembersSelectMenuList* list = f->menuList();
        ASSERT_NE(list, nullptr);
        tapAt(list->viewport()->mapTo(window.get(), list->rowRect(row).center()));
        settle();
    }
    // Searches the whole window by object name, so a menu counts even when it is not a child of
    // its field. Hidden ones are skipped because a closed menu may still exist.
    QList<QWidget*> shownMenus() {
        QList<QWidget*> shown;
        for (QWidget* w : window->findChildren<QWidget*>(QStringLiteral("AnchoredPopMenu")))
            if (w->isVisible()) shown.append(w);
        return shown;
    }

    // Rows in the order they were picked, repeats included. Each test gets a new fixture and so
    // starts with an empty list.
    QList<int> picks;
};

TEST_F(SelectPopTest, PlaceholderInGreyThenAPickShowsTheOwnersTextAndMarksTheRow) {
    MembersSelectPop* f = field(storeArgs());
    EXPECT_EQ(f->shownText(), QStringLiteral("请选择门店"));
    EXPECT_EQ(f->textColor(), kGrey);
    EXPECT_EQ(f->borderColor(), QColor::fromRgba(0xFFC4C4C4));
    EXPECT_EQ(f->arrowImage(), QStringLiteral("assets/images/icon_pop_down.png"));
    EXPECT_TRUE(Assets::exists(f->arrowImage()));

    tapOn(f);
    ASSERT_TRUE(f->isOpen());
    EXPECT_EQ(shownMenus().size(), 1);
    EXPECT_EQ(f->textColor(), kBlue);
    EXPECT_EQ(f->borderColor(), kBlue);
    EXPECT_EQ(f->arrowImage(), QStringLiteral("assets/images/icon_pop_up.png"));
    // Under the field with a 5 h gap, centred on it, as wide as the field.
    const QRect field = boxOf(f);
    const QRect box = f->menu()->boxRect();
    // QRect::bottom() is the last pixel row inside the field, so adding 1 reaches the first row
    // below it and 5 more is the gap.
    EXPECT_EQ(box.top(), field.bottom() + 1 + 5);
    EXPECT_EQ(box.center().x(), field.center().x());
    EXPECT_EQ(box.width(), 240);
    // repaint() paints at once, while update() would only queue it, so paintedRows() reflects a
    // finished paint.
    f->menuList()->viewport()->repaint();
    EXPECT_EQ(f->menuList()->paintedRows(), (QList<int>{0, 1, 2, 3}));
    screenshot::save(window.get(), QStringLiteral("select_pop_open"));

    tapRow(f, 2);
    EXPECT_EQ(picks, QList<int>{2});
    EXPECT_FALSE(f->isOpen());
    EXPECT_TRUE(shownMenus().isEmpty());
    EXPECT_EQ(f->shownText(), QStringLiteral("西城店"));
    EXPECT_EQ(f->textColor(), kMain);
    EXPECT_EQ(f->arrowImage(), QStringLiteral("assets/images/icon_pop_down.png"));

    // The pick has just closed the menu, so a tap inside the guard time would be ignored; 20 ms
    // are added as slack.
    QTest::qWait(MembersSelectPop::kReopenGuardMs + 20);
    tapOn(f);
    ASSERT_TRUE(f->isOpen());
    EXPECT_EQ(f->menuList()->rowColor(2), kBlue);
    EXPECT_EQ(f->menuList()->rowColor(0), kMain);
    // Picking the row that is already chosen still calls the callback, so picks grows to two
    // entries.
    tapRow(f, 2);
    EXPECT_EQ(picks, (QList<int>{2, 2}));

    // The owner laying the field out again with no choice brings the placeholder back.
    f->setArgs(storeArgs(-1));
    EXPECT_EQ(f->shownText(), QStringLiteral("请选择门店"));
}

// A plain field shows what onSelect returns, not the row's own text: row 1 is 东湖店, yet 东湖店（已选）
// appears. A field with isWord set still makes the call but keeps its placeholder, and an empty
// answer brings the placeholder back.
TEST_F(SelectPopTest, WhatTheFieldShowsAfterAPick) {
    struct Case {
        const char* name;
        bool isWord;
        QString returned;
        QString shown;
    };
    const QList<Case> cases{
        {"plain", false, QStringLiteral("东湖店（已选）"), QStringLiteral("东湖店（已选）")},
        {"word field keeps its text", true, QStringLiteral("东湖店（已选）"), QStringLiteral("请选择门店")},
        {"empty answer", false, QString(), QStringLiteral("请选择门店")},
    };
    for (const Case& c : cases) {
        int calls = 0;
        MembersSelectPop::Args args = storeArgs();
        args.isWord = c.isWord;
        args.onSelect = [&calls, &c](int) {
            ++calls;
            return c.returned;
        };
        MembersSelectPop* f = field(std::move(args));
        tapOn(f);
        tapRow(f, 1);
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_EQ(f->shownText(), c.shown) << c.name;
        // The callback refers to this pass's calls, and the next field is put at the same point,
        // so the field has to go before the pass ends.
        delete f;
    }
}

// Index 7 is past the four rows, so the placeholder text stays. The colour is still the one for a
// chosen value, unlike -1, which gives grey: the colour does not depend on the row existing.
TEST_F(SelectPopTest, AChoiceOutsideTheListMarksNoRow) {
    MembersSelectPop* f = field(storeArgs(7));
    EXPECT_EQ(f->shownText(), QStringLiteral("请选择门店"));
    EXPECT_EQ(f->textColor(), kMain);
    tapOn(f);
    for (int row = 0; row < kStores.size(); ++row) EXPECT_EQ(f->menuList()->rowColor(row), kMain) << row;
}

TEST_F(SelectPopTest, MenuWidthFollowsTheBorderTheOwnersWidthOrTheLaidOutField) {
    // Without a border: 118 w, whatever the field's width.
    MembersSelectPop::Args borderless = storeArgs();
    borderless.maxWidth.reset();
    borderless.hasBorder = false;
    MembersSelectPop* store = field(borderless, QPoint(100, 100));
    store->resize(300, store->height());
    EXPECT_FALSE(store->borderColor().has_value());
    tapOn(store);
    EXPECT_EQ(store->menu()->boxRect().width(), 118);
    store->menu()->hide();

    // With a border and no width of the owner's: the width its parent lays it out at.
    auto* row = new QWidget(window.get());
    row->setGeometry(100, 400, 400, 40);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    MembersSelectPop::Args laidOut = storeArgs();
    laidOut.maxWidth.reset();
    auto* fitted = new MembersSelectPop(laidOut);
    // Stretches of 3 and 1 share the row's 400 pixels, with no margins or spacing, so the field
    // gets 400 * 3 / 4 = 300.
    layout->addWidget(fitted, 3);
    layout->addWidget(new QWidget, 1);
    row->show();
    settle();
    EXPECT_EQ(fitted->width(), 300);
    EXPECT_EQ(fitted->menuWidth(), 300);
    tapOn(fitted);
    EXPECT_EQ(fitted->menu()->boxRect().width(), 300);
    fitted->menu()->hide();

    // The owner's width at creation; a later one resizes the field, not the menu.
    MembersSelectPop* fixed = field(storeArgs(), QPoint(100, 600));
    MembersSelectPop::Args wider = storeArgs();
    wider.maxWidth = 320.0;
    fixed->setArgs(wider);
    EXPECT_EQ(fixed->width(), 320);
    QTest::qWait(MembersSelectPop::kReopenGuardMs + 20);
    tapOn(fixed);
    EXPECT_EQ(fixed->menu()->boxRect().width(), 240);
}

TEST_F(SelectPopTest, BorderlessMenuWidthScalesWithTheWindow) {
    // Half of the usual 1920 width, so the 118 wide menu becomes 59 and the gap of 5 becomes 2.5,
    // which is expected to round up to 3.
    openWindow(QSize(960, 540));
    MembersSelectPop::Args borderless = storeArgs();
    borderless.maxWidth.reset();
    borderless.hasBorder = false;
    MembersSelectPop* store = field(borderless, QPoint(100, 100));
    tapOn(store);
    EXPECT_EQ(store->menu()->boxRect().width(), 59);
    // The gap under the field is 5 h too.
    EXPECT_EQ(store->menu()->boxRect().top(), boxOf(store).bottom() + 1 + 3);
}

TEST_F(SelectPopTest, BoxHeightHasBottomPaddingExceptUnderASingleRowAndStopsAtItsLimit) {
    struct Case {
        int rows;
        int height;
    };
    const int row = 36;
    // No rows leave just the padding of 5, one row is 36 without padding, and two are 2 * 36 + 5 =
    // 77. Thirty rows would need 30 * 36 + 5 = 1085 and are cut to 319.
    const QList<Case> cases{{0, 5}, {1, row}, {2, 2 * row + 5}, {30, 319}};
    for (const Case& c : cases) {
        MembersSelectPop::Args args = storeArgs();
        args.itemCount = c.rows;
        args.itemText = [](int i) { return QStringLiteral("%1年").arg(2000 + i); };
        MembersSelectPop* f = field(args);
        tapOn(f);
        ASSERT_TRUE(f->isOpen()) << c.rows;
        EXPECT_EQ(f->menu()->boxRect().height(), c.height) << c.rows;
        f->menu()->hide();
        delete f;
        QTest::qWait(MembersSelectPop::kReopenGuardMs);
    }
}

TEST_F(SelectPopTest, LongListsDrawOnlyTheRowsInViewAndScroll) {
    MembersSelectPop::Args args = storeArgs();
    args.itemCount = 30;
    args.itemText = [](int i) { return QStringLiteral("%1年").arg(2000 + i); };
    MembersSelectPop* f = field(args, QPoint(400, 100));
    tapOn(f);
    MembersSelectMenuList* list = f->menuList();
    list->viewport()->repaint();
    EXPECT_EQ(list->paintedRows().first(), 0);
    // The box is at most 319 high and a row is 36, so rows 0 to 8 fill it, the last one in part.
    EXPECT_LT(list->paintedRows().last(), 9);

    // Each wheel step moves a few rows.
    const QPoint at = list->viewport()->rect().center();
    // The scroll bar clamps its value, so steps beyond the end change nothing; there only have to
    // be enough of them to reach it.
    for (int i = 0; i < 12; ++i) {
        QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(list->viewport(), &wheel);
    }
    EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
    list->viewport()->repaint();
    EXPECT_EQ(list->paintedRows().last(), 29);
    // Works only if the row's rectangle takes the scroll offset into account, as row 29 was far
    // below the box before scrolling.
    tapRow(f, 29);
    EXPECT_EQ(picks, QList<int>{29});
}

TEST_F(SelectPopTest, EmptyListOpensAnEmptyBoxWherePressesPickNothing) {
    MembersSelectPop::Args args = storeArgs();
    args.itemCount = 0;
    MembersSelectPop* f = field(args);
    tapOn(f);
    ASSERT_TRUE(f->isOpen());
    // Even without rows the box keeps its padding height of 5, so there is a centre to tap. The
    // tap is inside the box and therefore does not close the menu.
    tapAt(f->menu()->boxRect().center());
    EXPECT_TRUE(picks.isEmpty());
    EXPECT_TRUE(f->isOpen());
}

TEST_F(SelectPopTest, APressOutsideClosesTheMenuAndReachesTheControlUnderIt) {
    MembersSelectPop* f = field(storeArgs());
    auto* button = new QPushButton(QStringLiteral("刷新"), window.get());
    // Well clear of both the field at (400, 300) and the menu below it, so the tap counts as
    // outside.
    button->setGeometry(900, 700, 120, 40);
    button->show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });

    tapOn(f);
    ASSERT_TRUE(f->isOpen());
    tapOn(button);
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(picks.isEmpty());

    // A press on the field itself closes it and does not open it again at once.
    QTest::qWait(MembersSelectPop::kReopenGuardMs + 20);
    tapOn(f);
    ASSERT_TRUE(f->isOpen());
    tapOn(f);
    EXPECT_FALSE(f->isOpen());
    // This tap still falls within the guard time that began when the menu closed, so it is
    // ignored; after the wait below the same tap opens the menu.
    tapOn(f);
    EXPECT_FALSE(f->isOpen());
    QTest::qWait(MembersSelectPop::kReopenGuardMs + 20);
    tapOn(f);
    EXPECT_TRUE(f->isOpen());
}

// The second tap of a quick pair reaches the field as a double click; the
// menu sees the window's press all the same, and closes as it does on two
// slow taps.
TEST_F(SelectPopTest, AQuickPairOnTheFieldOpensThenClosesTheMenuAsTwoSlowTapsDo) {
    MembersSelectPop* f = field(storeArgs());
    // Created before the taps so that it can count them. The count of 1 asserted below proves that
    // the pair really arrived as a double click; otherwise the test could pass on two ordinary
    // taps.
    const quick_taps::DoubleClicks doubles;
    quick_taps::pair(window->windowHandle(), f->mapTo(window.get(), f->rect().center()));
    settle();
    ASSERT_EQ(doubles.count(), 1);
    EXPECT_FALSE(f->isOpen());
    EXPECT_TRUE(shownMenus().isEmpty());
}

TEST_F(SelectPopTest, MenuStaysInsideTheWindowLessItsMargin) {
    MembersSelectPop::Args borderless = storeArgs();
    borderless.maxWidth.reset();
    borderless.hasBorder = false;
    MembersSelectPop* right = field(borderless, QPoint(1920 - 60, 100));
    right->resize(60, right->height());
    tapOn(right);
    // Centred on a field 60 wide at x = 1860, the 118 wide menu would run past the window's edge
    // at 1920, so it is pushed left. The 1 is there because right() is the last pixel inside the
    // box.
    EXPECT_EQ(right->menu()->boxRect().right(), 1920 - 1 - AnchoredPopMenu::kWindowMargin);
    right->menu()->hide();

    MembersSelectPop* left = field(borderless, QPoint(0, 300));
    left->resize(40, left->height());
    QTest::qWait(MembersSelectPop::kReopenGuardMs + 20);
    tapOn(left);
    // Centred on x = 20, the menu would start near 20 - 59 = -39, so it is pushed right to the
    // margin.
    EXPECT_EQ(left->menu()->boxRect().left(), AnchoredPopMenu::kWindowMargin);
}

TEST_F(SelectPopTest, RemovingTheFieldTakesItsMenuAway) {
    MembersSelectPop* f = field(storeArgs());
    tapOn(f);
    ASSERT_EQ(shownMenus().size(), 1);
    // Deleted while its menu is open. The check looks under the window, so a menu the field left
    // behind would be found.
    delete f;
    settle();
    EXPECT_TRUE(shownMenus().isEmpty());
}

}  // namespace
