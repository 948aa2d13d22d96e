/*
 * Taps a filter field through its states and checks the status, text, icon, menu position and
 * calls to the owner. From idle a tap opens the menu, and a pick closes it and swaps the arrow for
 * a clear icon, which leads back to idle. The owner's onSelect receives the row index, or -1 for a
 * clear, and returns the text to show for a pick. The fixture logs these indexes in one list and
 * the status changes in another, so a test can check their order and also that nothing further was
 * reported.
 */
#include "common/widget/anchored_pop_menu.h"
#include "common/widget/asset_image.h"
#include "common/widget/table/members_filter_pop.h"
#include "common/widget/members_select_menu_list.h"
#include "provider_fixture.h"

namespace {

const QStringList kGrades{QStringLiteral("一年级"), QStringLiteral("二年级"), QStringLiteral("三年级")};
const QColor kBlue = QColor::fromRgba(0xFF1D60FC);
const QColor kDark = QColor::fromRgba(0xFF222222);
constexpr int kCellWidth = 200;
constexpr int kCellHeight = 40;

class FilterPopTest : public ProviderTest {
protected:
    // An index of -1 means that nothing is chosen; any row index makes the field start as chosen.
    MembersFilterPop::Args gradeArgs(int selectIndex = -1) {
        return {
            .onSelect =
                [this](int i) {
                    // Logged before the answer is given. Pick 1 returns the second grade, which
                    // the field then shows. After a clear the field shows its title, while
                    // pickedText still holds the old pick.
                    calls.append(i);
                    return i < 0 ? QStringLiteral("年级") : kGrades.value(i);
                },
            .selectIndex = selectIndex,
            .text = QStringLiteral("年级"),
            .itemCount = int(kGrades.size()),
            .itemText = [](int i) { return kGrades.value(i); },
            .fieldWidth = double(kCellWidth),
        };
    }
    MembersFilterPop* cell(MembersFilterPop::Args args, QPoint at = QPoint(400, 200)) {
        auto* f = new MembersFilterPop(std::move(args), window.get());
        f->setGeometry(QRect(at, QSize(kCellWidth, kCellHeight)));
        f->show();
        // status() gives an object to subscribe to, and calling that object gives the current
        // value, hence the double parentheses.
        f->status().subscribe(f, [this, f] { statuses.append(f->status()()); });
        settle();
        return f;
    }
    // Gives an empty string when the icon is not an image widget, so a comparison fails with a
    // message instead of crashing.
    QString iconAsset(MembersFilterPop* f) {
        auto* image = qobject_cast<AssetImage*>(f->icon());
        return image ? image->asset() : QString();
    }
    // A point on the field's text, away from its icon.
    QPoint onText(MembersFilterPop* f) {
        const QRect field = f->fieldRect();
        return f->mapTo(window.get(), QPoint(field.left() + 8, field.center().y()));
    }
    // The menu has to be open, with the row in view, since the tap goes to the row's real place in
    // the window.
    void tapRow(MembersFilterPop* f, int row) {
        MembersSelectMenuList* list = f->menuList();
        ASSERT_NE(list, nullptr);
        tapAt(list->viewport()->mapTo(window.get(), list->rowRect(row).center()));
        settle();
    }

    QList<int> calls;
    QList<int> statuses;
};

TEST_F(FilterPopTest, ATapOpensTheEntriesUnderTheCellAndAPickShowsItWithTheClearIcon) {
    MembersFilterPop* f = cell(gradeArgs());
    EXPECT_EQ(f->status()(), MembersFilterPop::kIdle);
    EXPECT_EQ(f->shownText(), QStringLiteral("年级"));
    EXPECT_FALSE(f->isActive());
    EXPECT_EQ(f->textColor(), kDark);
    EXPECT_EQ(iconAsset(f), QStringLiteral("assets/images/icon_filter_down.png"));

    tapAt(onText(f));
    settle();
    ASSERT_TRUE(f->menu()->isShowing());
    EXPECT_EQ(f->status()(), MembersFilterPop::kOpenUnchosen);
    EXPECT_TRUE(f->isActive());
    EXPECT_EQ(f->textColor(), kBlue);
    EXPECT_EQ(iconAsset(f), QStringLiteral("assets/images/icon_filter_down_select.png"));
    // 120 wide, 3 under the cell, its left edge on the cell's.
    const QRect box = f->menu()->boxRect();
    const QRect cellBox = boxOf(f);
    EXPECT_EQ(box.width(), 120);
    // QRect::bottom() is the last row of pixels inside, so 1 is added to get below the cell. A
    // cell at y 200 that is 40 high has its bottom at 239, and the menu starts at 239 + 1 + 3 =
    // 243.
    EXPECT_EQ(box.top(), cellBox.bottom() + 1 + 3);
    EXPECT_EQ(box.left(), cellBox.left());
    EXPECT_EQ(box.height(), 3 * f->menuList()->rowHeight()) << "no padding under the rows";
    EXPECT_EQ(f->menuList()->rowColor(1), kDark);

    tapRow(f, 1);
    EXPECT_EQ(calls, QList<int>{1});
    EXPECT_FALSE(f->menu()->isShowing());
    EXPECT_EQ(f->status()(), MembersFilterPop::kChosen);
    EXPECT_EQ(f->shownText(), QStringLiteral("二年级"));
    EXPECT_EQ(f->selectIndex(), 1);
    EXPECT_EQ(iconAsset(f), QStringLiteral("assets/images/icon_filter_close.png"));

    // With a choice only the clear icon acts.
    tapAt(onText(f));
    settle();
    EXPECT_FALSE(f->menu()->isShowing());
    EXPECT_EQ(f->status()(), MembersFilterPop::kChosen);
    EXPECT_EQ(calls, QList<int>{1});
}

TEST_F(FilterPopTest, ClearingCallsTheOwnerOnceAndShowsTheTitleAgain) {
    MembersFilterPop* f = cell(gradeArgs());
    tapAt(onText(f));
    settle();
    tapRow(f, 2);
    tapOn(f->icon());
    settle();
    // The pick and the clear each reach the owner once, in this order.
    EXPECT_EQ(calls, (QList<int>{2, -1}));
    EXPECT_EQ(f->status()(), MembersFilterPop::kIdle);
    EXPECT_FALSE(f->menu()->isShowing());
    EXPECT_EQ(f->pickedText(), QStringLiteral("三年级")) << "the old pick is still held";
    EXPECT_EQ(f->shownText(), QStringLiteral("年级"));
    EXPECT_EQ(iconAsset(f), QStringLiteral("assets/images/icon_filter_down.png"));

    tapAt(onText(f));
    settle();
    EXPECT_EQ(f->menuList()->rowColor(2), kDark) << "no row is chosen after a clear";
    tapRow(f, 0);
    EXPECT_EQ(f->shownText(), QStringLiteral("一年级"));
}

TEST_F(FilterPopTest, AFieldMadeWithAChoiceStartsChosenAndTheOwnerCanClearIt) {
    MembersFilterPop* f = cell(gradeArgs(0));
    EXPECT_EQ(f->status()(), MembersFilterPop::kChosen);
    EXPECT_TRUE(f->isActive());
    EXPECT_EQ(f->shownText(), QStringLiteral("年级")) << "nothing picked yet: the owner's text";
    EXPECT_EQ(iconAsset(f), QStringLiteral("assets/images/icon_filter_close.png"));

    // New arguments with -1 reset the status from outside. The owner made this change itself, so
    // onSelect is not called and the log stays empty.
    f->setArgs(gradeArgs(-1));
    EXPECT_EQ(f->status()(), MembersFilterPop::kIdle);
    EXPECT_EQ(iconAsset(f), QStringLiteral("assets/images/icon_filter_down.png"));
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(FilterPopTest, PressesOutsideOrOnTheOpenFieldCloseTheMenu) {
    MembersFilterPop* f = cell(gradeArgs());
    tapAt(onText(f));
    settle();
    // Drops the status logged by the first opening, so that the list below holds just what the
    // second tap causes.
    statuses.clear();
    // The press on the field closes the menu, the completed tap opens it again.
    tapAt(onText(f));
    settle();
    // Both changes come from one tap, and the final state alone would look as if the tap had done
    // nothing.
    EXPECT_EQ(statuses, (QList<int>{MembersFilterPop::kIdle, MembersFilterPop::kOpenUnchosen}));
    EXPECT_TRUE(f->menu()->isShowing());

    tapAt(QPoint(1500, 900));
    settle();
    EXPECT_EQ(f->status()(), MembersFilterPop::kIdle);
    EXPECT_FALSE(f->menu()->isShowing());
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(FilterPopTest, AFieldInTheLowerHalfOpensAbove) {
    // At 200 the menu goes below the cell. At 700 it goes above, and its last pixel row is 696,
    // since 696 + 1 + 3 = 700 leaves the same gap of 3.
    for (const int y : {200, 700}) {
        MembersFilterPop* f = cell(gradeArgs(), QPoint(400, y));
        tapAt(onText(f));
        settle();
        const QRect box = f->menu()->boxRect();
        const QRect cellBox = boxOf(f);
        if (y > 540) EXPECT_EQ(box.bottom() + 1 + 3, cellBox.top()) << y;
        else EXPECT_EQ(box.top(), cellBox.bottom() + 1 + 3) << y;
        // The menu is closed before its field is deleted, so the next round starts with none open.
        f->menu()->hide();
        delete f;
    }
}

TEST_F(FilterPopTest, NoEntriesStillOpen) {
    MembersFilterPop::Args args = gradeArgs();
    args.itemCount = 0;
    MembersFilterPop* f = cell(std::move(args));
    tapAt(onText(f));
    settle();
    EXPECT_TRUE(f->menu()->isShowing());
    EXPECT_EQ(f->status()(), MembersFilterPop::kOpenUnchosen);
    // The height is the row height times the number of rows, so no rows give 0; the menu still
    // counts as open and the status says so.
    EXPECT_EQ(f->menu()->boxRect().height(), 0);
}

}  // namespace
