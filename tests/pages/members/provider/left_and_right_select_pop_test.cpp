/*
 * Taps a picker with two lists in one menu and checks what it shows, what it reports and in which
 * order. The fixture plays the owner: its callbacks hand the picker the field text and the two
 * chosen indexes, store new choices, and log the reports in one shared list, so a choice and the
 * close after it can be compared as a sequence. The field text does not follow a choice by itself,
 * so a test changes it and calls setArgs again. Further tests cover presses outside the menu, its
 * geometry and scrolling.
 */
#include "common/widget/anchored_pop_menu.h"
#include "common/widget/left_and_right_select_pop.h"
#include "common/widget/members_select_menu_list.h"
#include "provider_fixture.h"
#include "support/screenshot.h"

#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// fromRgba reads the value as alpha, red, green, blue, so the leading FF makes the colour opaque.
const QColor kBlue = QColor::fromRgba(0xFF1D60FC);
const QColor kBlack = QColor::fromRgba(0xFF000000);

// An owner that keeps a lesson time as hours and minutes and records every
// call the picker makes, in order.
class PickerTest : public ProviderTest {
protected:
    // The callbacks capture this and read the members when called, so the fixture has to outlive
    // their use. Row texts come from the index: left row 3 reads 8 + 3 = 11, right row 1 reads 15,
    // and right row 0 is padded to 00.
    LeftAndRightSelectPop::Args timeArgs() {
        return {
            .leftItemText = [](int i) { return QStringLiteral("%1时").arg(8 + i); },
            .rightItemText = [](int j) { return QStringLiteral("%1分").arg(j * 15, 2, 10, QLatin1Char('0')); },
            .fieldText = [this] { return text; },
            .leftCount = 12,
            .rightCount = 4,
            .fieldWidth = 165,
            .onClose = [this] { calls.append(QStringLiteral("close")); },
            .onLeftSelect = [this](int i) {
                calls.append(QStringLiteral("left %1").arg(i));
                hour = i;
            },
            .onRightSelect = [this](int j) {
                calls.append(QStringLiteral("right %1").arg(j));
                minute = j;
            },
            .leftIndex = [this] { return hour; },
            .rightIndex = [this] { return minute; },
        };
    }
    // The window becomes the parent and so the owner. Settling before the return lets a test
    // measure and tap at once.
    LeftAndRightSelectPop* picker(LeftAndRightSelectPop::Args args) {
        auto* p = new LeftAndRightSelectPop(std::move(args), window.get());
        p->move(400, 300);
        p->show();
        settle();
        return p;
    }
    // rowRect is in viewport coordinates while tapAt wants window coordinates, hence the mapping.
    // A failed ASSERT here leaves this helper but not the test that called it.
    void tapRow(MembersSelectMenuList* list, int row) {
        ASSERT_NE(list, nullptr);
        tapAt(list->viewport()->mapTo(window.get(), list->rowRect(row).center()));
        settle();
    }

    QString text = QStringLiteral("请选择时间");
    // Both values are row indexes, not clock values: minute 2 is the row that reads 30, and an
    // empty hour means no left row is chosen.
    std::optional<int> hour;
    std::optional<int> minute = 2;
    QStringList calls;
};

TEST_F(PickerTest, APickInEitherListReportsItThenTheCloseAndLeavesTheMenuClosed) {
    LeftAndRightSelectPop* p = picker(timeArgs());
    EXPECT_EQ(p->shownText(), QStringLiteral("请选择时间"));
    EXPECT_EQ(p->textColor(), kBlack);
    EXPECT_EQ(p->borderColor(), QColor::fromRgba(0xFFC4C4C4));
    EXPECT_EQ(p->width(), 165);

    tapOn(p);
    ASSERT_TRUE(p->isOpen());
    EXPECT_EQ(p->textColor(), kBlue);
    EXPECT_EQ(p->borderColor(), kBlue);
    EXPECT_EQ(p->arrowImage(), QStringLiteral("assets/images/icon_pop_up.png"));
    // No left choice yet: no left row is blue; the right choice is.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(p->leftList()->rowColor(i), kBlack) << i;
    EXPECT_EQ(p->rightList()->rowColor(2), kBlue);
    EXPECT_EQ(p->rightList()->rowColor(1), kBlack);
    screenshot::save(window.get(), QStringLiteral("left_and_right_select_pop_open"));

    tapRow(p->leftList(), 3);
    // Comparing the whole list proves the order too: the owner has stored the new index by the
    // time it hears of the close.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("left 3"), QStringLiteral("close")}));
    EXPECT_FALSE(p->isOpen());
    EXPECT_EQ(p->textColor(), kBlack);
    EXPECT_EQ(p->arrowImage(), QStringLiteral("assets/images/icon_pop_down.png"));

    // The owner stores the value on close and lays the picker out again.
    text = QStringLiteral("11:30");
    // onLeftSelect has already set hour to 3, so the reopened menu marks that row without a
    // further change here.
    p->setArgs(timeArgs());
    EXPECT_EQ(p->shownText(), QStringLiteral("11:30"));
    tapOn(p);
    ASSERT_TRUE(p->isOpen());
    EXPECT_EQ(p->leftList()->rowColor(3), kBlue);
    tapRow(p->rightList(), 1);
    // mid(2) skips the two reports of the first pick.
    EXPECT_EQ(calls.mid(2), (QStringList{QStringLiteral("right 1"), QStringLiteral("close")}));
    EXPECT_FALSE(p->isOpen());
}

TEST_F(PickerTest, APressOutsideClosesWithOnlyTheCloseReportAndTheSamePressDoesNotReopen) {
    LeftAndRightSelectPop* p = picker(timeArgs());
    auto* button = new QPushButton(QStringLiteral("确定"), window.get());
    button->setGeometry(900, 800, 120, 40);
    button->show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });

    tapOn(p);
    ASSERT_TRUE(p->isOpen());
    tapOn(button);
    EXPECT_FALSE(p->isOpen());
    // The press that closes the menu is not swallowed: the button under it still gets its click.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(calls, QStringList{QStringLiteral("close")});

    // A press on the field while open counts as outside: it closes, and the
    // tap it belongs to does not open the menu again.
    QTest::qWait(PopField::kReopenGuardMs + 20);
    tapOn(p);
    ASSERT_TRUE(p->isOpen());
    tapOn(p);
    EXPECT_FALSE(p->isOpen());
    // One close came from the button press and one from the press on the field.
    EXPECT_EQ(calls.size(), 2);
    QTest::qWait(PopField::kReopenGuardMs + 20);
    tapOn(p);
    EXPECT_TRUE(p->isOpen());
}

TEST_F(PickerTest, TheMenuIsAlwaysFullHeightWithTwoEqualListsAndKeepsItsFirstWidth) {
    struct Case {
        int left;
        int right;
    };
    // One case has very few rows and one far more than fit, yet both expect a box 319 high, so the
    // height must not depend on the row count.
    for (const Case c : {Case{2, 1}, Case{24, 60}}) {
        LeftAndRightSelectPop::Args args = timeArgs();
        args.leftCount = c.left;
        args.rightCount = c.right;
        args.fieldWidth = 200;
        LeftAndRightSelectPop* p = picker(args);
        // Laid out wider later: the field follows, the menu does not.
        args.fieldWidth = 260;
        p->setArgs(args);
        EXPECT_EQ(p->width(), 260);
        QTest::qWait(PopField::kReopenGuardMs);
        tapOn(p);
        ASSERT_TRUE(p->isOpen()) << c.left;
        const QRect box = p->menu()->boxRect();
        EXPECT_EQ(box.height(), 319) << c.left;
        // The width stays at the 200 of the first layout. A divider one pixel wide leaves 199 for
        // the lists, which can split no more evenly than 100 and 99.
        EXPECT_EQ(box.width(), 200) << c.left;
        EXPECT_EQ(p->divider()->height(), 319) << c.left;
        // The divider takes its pixel from one of the halves.
        EXPECT_LE(qAbs(p->leftList()->width() - p->rightList()->width()), 1) << c.left;
        p->menu()->hide();
        delete p;
    }
}

TEST_F(PickerTest, EachListScrollsOnItsOwn) {
    LeftAndRightSelectPop::Args args = timeArgs();
    args.leftCount = 24;
    LeftAndRightSelectPop* p = picker(args);
    tapOn(p);
    MembersSelectMenuList* left = p->leftList();
    ASSERT_NE(left, nullptr);
    const QPoint at = left->viewport()->rect().center();
    // Qt counts 120 units for one wheel notch, so -360 is three notches downwards. The event goes
    // straight to the left viewport, with its position given in local and global coordinates.
    QWheelEvent wheel(at, left->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -360), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(left->viewport(), &wheel);
    EXPECT_GT(left->verticalScrollBar()->value(), 0);
    EXPECT_EQ(p->rightList()->verticalScrollBar()->value(), 0);
    // The row under the pointer after scrolling is the one picked.
    const int row = left->rowAt(at);
    tapRow(left, row);
    EXPECT_EQ(calls.first(), QStringLiteral("left %1").arg(row));
    EXPECT_GT(row, 8);
}

}  // namespace
