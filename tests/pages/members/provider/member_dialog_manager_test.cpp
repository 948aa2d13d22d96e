/*
 * Tests the shared manager that opens member dialogs and result toasts as overlay entries and
 * records them under tags. The fixture gives it a default page area and closes everything after a
 * test, because the manager outlives the test and would carry entries into the next one. Tests
 * open a dialog through a helper, tap its back control or the dimmed area, and then look from two
 * sides: at the manager's record and at the entries in the overlay layer. The two can differ, as
 * when two toasts share one tag. Toast tests also measure time, since closing and the listener
 * depend on a delay.
 */
#include "common/widget/overlay_layer.h"
#include "common/widget/tap_area.h"
#include "pages/members/provider/member_dialog_manager.h"
#include "pages/members/provider/member_result_toast.h"
#include "provider_fixture.h"

#include <QElapsedTimer>

namespace {

using Tag = QString;
using CloseFirst = MemberDialog::CloseFirst;

class DialogStackTest : public ProviderTest {
protected:
    // The base set-up runs first because the page area is made as a child in its window. The area
    // covers x 200 to 1599 and y 100 to 899, and becomes the default context for calls that pass
    // null.
    void SetUp() override {
        ProviderTest::SetUp();
        area = child(QRect(200, 100, 1400, 800));
        stack().setContext(area);
    }
    // Entries are dismissed and settled before the base tear-down, in the reverse order of the
    // set-up.
    void TearDown() override {
        stack().dismissAllMemberDialog();
        settle();
        ProviderTest::TearDown();
    }
    static MemberDialogManager& stack() { return MemberDialogManager::instance(); }

    // A side dialog with a back control that runs the stack's back callback.
    QWidget* open(const Tag& tag, CloseFirst closeFirst, MemberDialog::Callback onBack = {},
                  MemberDialog::Callback onBackground = {}) {
        // The builder fills this in through a reference to a local, so it has to run before open()
        // returns. If the manager does not call the builder, the result stays null.
        QWidget* made = nullptr;
        stack().showTaggedDialog(nullptr, nullptr, {.tag = tag, .closeFirst = closeFirst, .onBack = onBack, .onBackground = onBackground},
                                 [&made](MemberDialog::Callback back) {
                                     auto* dialog = new QWidget;
                                     dialog->setFixedSize(400, 600);
                                     auto* backControl = new TapArea(dialog);
                                     backControl->setObjectName(QStringLiteral("back"));
                                     backControl->setGeometry(10, 10, 20, 20);
                                     // This is the callback made by the manager, not onBack
                                     // itself: it closes the entry first and then calls onBack if
                                     // there is one.
                                     backControl->onTap = back;
                                     made = dialog;
                                     return dialog;
                                 });
        settle();
        return made;
    }
    // A record alone is not enough, since an entry can leave the overlay and stay recorded, so
    // mounted() is asked as well.
    bool shown(const Tag& tag) const {
        const auto it = stack().dialogEntries().find(tag);
        return it != stack().dialogEntries().end() && it->mounted();
    }
    // Counts what the overlay holds, toasts included, whatever the tag record says.
    int shownEntries() const { return int(OverlayLayer::of(window.get())->entries().size()); }
    // Keeps the order of the overlay's entries. The timing test relies on this when it takes index
    // 0 as the earlier toast and index 1 as the later one.
    QList<MemberResultToast*> toasts() const {
        QList<MemberResultToast*> out;
        for (OverlayEntryWidget* entry : OverlayLayer::of(window.get())->entries())
            if (auto* toast = entry->findChild<MemberResultToast*>()) out.append(toast);
        return out;
    }
    // A point of the dimmed page area left of the right-aligned dialog.
    QPoint scrimPoint() const { return QPoint(area->x() + 50, area->y() + 400); }

    QWidget* area = nullptr;
};

TEST_F(DialogStackTest, ADialogOfTheSameTagReplacesTheOneOpenAndSitsAtTheRightEdgeOfThePageArea) {
    QWidget* first = open(MemberDialog::memberInfoDialogTag, CloseFirst::sameTag);
    // A QPointer turns null when its widget is destroyed, so the check below proves deletion and
    // not mere hiding. The raw pointer must not be used after the second open.
    QPointer<QWidget> firstAlive = first;
    QWidget* second = open(MemberDialog::memberInfoDialogTag, CloseFirst::sameTag);

    EXPECT_TRUE(firstAlive.isNull());
    EXPECT_EQ(stack().dialogEntries().size(), 1);
    EXPECT_EQ(shownEntries(), 1);
    // The counts alone could not tell which dialog survived; this ties the record to the second
    // one.
    EXPECT_TRUE(stack().dialogEntries().value(MemberDialog::memberInfoDialogTag).widget()->isAncestorOf(second));
    const QRect box = boxOf(second);
    EXPECT_EQ(box.right(), boxOf(area).right());
    EXPECT_EQ(box.center().y(), boxOf(area).center().y());
}

// Which dialogs stay open when a second one opens, by what the second closes first.
TEST_F(DialogStackTest, OpeningClosesTheSameTagOrEveryMemberDialogToastIncluded) {
    struct Case {
        Tag tag;
        CloseFirst closeFirst;
        bool infoStays;
    };
    // The info dialog and a toast are open before each case. With sameTag both stay beside the new
    // dialog, which makes 3 entries; with all they go and 1 is left.
    const QList<Case> cases{
        {MemberDialog::applyClassesDialogTag, CloseFirst::sameTag, true},
        {MemberDialog::addMemberDialogTag, CloseFirst::sameTag, true},
        {MemberDialog::refundDialogTag, CloseFirst::all, false},
        {MemberDialog::scheduleClassesWordTag, CloseFirst::all, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        open(MemberDialog::memberInfoDialogTag, CloseFirst::sameTag);
        stack().showResultDialog(nullptr, QStringLiteral("保存成功"));
        settle();
        ASSERT_EQ(toasts().size(), 1);

        open(c.tag, c.closeFirst);
        EXPECT_TRUE(shown(c.tag));
        EXPECT_EQ(shown(MemberDialog::memberInfoDialogTag), c.infoStays);
        EXPECT_EQ(shown(MemberDialog::resultDialogTag), c.infoStays);
        EXPECT_EQ(shownEntries(), c.infoStays ? 3 : 1);
        EXPECT_EQ(stack().dialogEntries().size(), c.infoStays ? 3 : 1);

        stack().dismissAllMemberDialog();
        settle();
        EXPECT_EQ(shownEntries(), 0);
        EXPECT_TRUE(stack().dialogEntries().isEmpty());
    }
    // A toast's delay runs on after the toast was taken down early, so it is waited out here, with
    // 100 ms to spare, before the next test starts.
    QTest::qWait(int(MemberDialogManager::kResultToastDuration.count()) + 100);
}

TEST_F(DialogStackTest, BackClosesThenCallsTheCallersBackOnceAndAScrimTapCallsOnlyTheScrimCallback) {
    int backs = 0;
    int scrims = 0;
    QWidget* dialog = open(MemberDialog::scheduleClassesWordTag, CloseFirst::all, [&] { ++backs; }, [&] {
        // The entry is gone and the tag forgotten before the caller hears of it.
        EXPECT_FALSE(stack().dialogEntries().contains(MemberDialog::scheduleClassesWordTag));
        ++scrims;
    });
    // The back control is found by the object name that open() gave it. The tap closes the dialog,
    // so the pointer is not used again until it is reassigned.
    tapOn(dialog->findChild<QWidget*>(QStringLiteral("back")));
    settle();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(scrims, 0);
    EXPECT_FALSE(stack().dialogEntries().contains(MemberDialog::scheduleClassesWordTag));
    EXPECT_EQ(shownEntries(), 0);

    dialog = open(MemberDialog::scheduleClassesWordTag, CloseFirst::all, [&] { ++backs; }, [&] { ++scrims; });
    tapOn(dialog);  // a tap on the dialog itself closes nothing
    EXPECT_TRUE(shown(MemberDialog::scheduleClassesWordTag));
    tapAt(scrimPoint());
    settle();
    // Still 1 from the first dialog: a tap on the dimmed area does not count as going back.
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(scrims, 1);
    EXPECT_FALSE(stack().dialogEntries().contains(MemberDialog::scheduleClassesWordTag));
    EXPECT_EQ(shownEntries(), 0);
}

// Empty callbacks are allowed on both ways of closing, back and scrim. The last part dismisses one
// tag twice with another dialog open, to show that the repeat leaves that other entry alone.
TEST_F(DialogStackTest, ACallerWithoutCallbacksOnlyClosesAndDismissingTwiceDoesNothingMore) {
    QWidget* dialog = open(MemberDialog::scheduleClassesTag, CloseFirst::all);
    tapOn(dialog->findChild<QWidget*>(QStringLiteral("back")));
    settle();
    EXPECT_EQ(shownEntries(), 0);

    open(MemberDialog::scheduleClassesTag, CloseFirst::all);
    tapAt(scrimPoint());
    settle();
    EXPECT_EQ(shownEntries(), 0);

    open(MemberDialog::refundDialogTag, CloseFirst::all);
    // Opened with sameTag so that the refund dialog stays open beside it; with all there would be
    // nothing left to dismiss.
    open(MemberDialog::addMemberDialogTag, CloseFirst::sameTag);
    stack().dismissDialog(MemberDialog::refundDialogTag);
    stack().dismissDialog(MemberDialog::refundDialogTag);
    settle();
    EXPECT_FALSE(stack().dialogEntries().contains(MemberDialog::refundDialogTag));
    EXPECT_TRUE(shown(MemberDialog::addMemberDialogTag));
    EXPECT_EQ(shownEntries(), 1);
}

TEST_F(DialogStackTest, AnEntryNoLongerShownStaysRecordedUntilItsTagIsForgotten) {
    open(MemberDialog::refundDialogTag, CloseFirst::all);
    // value() returns a copy of the recorded entry, through which the widget can be removed
    // without the manager being told.
    const OverlayEntry entry = stack().dialogEntries().value(MemberDialog::refundDialogTag);
    entry.widget()->removeEntry();  // its overlay dropped it
    settle();

    // dismissDialog leaves the record alone when the entry is no longer shown.
    // dismissDialogFromEntry drops the record in that state, which is why both exist side by side
    // here.
    stack().dismissDialog(MemberDialog::refundDialogTag);
    EXPECT_TRUE(stack().dialogEntries().contains(MemberDialog::refundDialogTag));
    stack().dismissDialogFromEntry(MemberDialog::refundDialogTag);
    EXPECT_FALSE(stack().dialogEntries().contains(MemberDialog::refundDialogTag));
}

TEST_F(DialogStackTest, ResultToastLooksCentredOverThePageAreaAndIgnoresScrimTaps) {
    struct Case {
        bool success;
        QRgb background;
        QRgb border;
        QString icon;
        QRgb text;
    };
    const QList<Case> cases{
        {true, 0xFFE8FFDC, 0xFF8DE45B, QStringLiteral("assets/images/icon_success.png"), 0xFF63BF2F},
        {false, 0xFFF6E1E4, 0xFFFF3657, QStringLiteral("assets/images/icon_fail.png"), 0xFFFF3657},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.success);
        // The page area is passed directly here, where other tests pass null and rely on the
        // default.
        stack().showResultDialog(area, QStringLiteral("退费成功"), {.showSuccess = c.success});
        settle();
        ASSERT_EQ(toasts().size(), 1);
        MemberResultToast* toast = toasts().first();
        EXPECT_EQ(toast->text(), QStringLiteral("退费成功"));
        EXPECT_EQ(toast->background(), QColor::fromRgba(c.background));
        EXPECT_EQ(toast->border(), QColor::fromRgba(c.border));
        EXPECT_EQ(toast->textColor(), QColor::fromRgba(c.text));
        EXPECT_EQ(toast->icon(), c.icon);
        EXPECT_TRUE(Assets::exists(c.icon));
        EXPECT_EQ(boxOf(toast).center(), boxOf(area).center());
        // Two paddings, the icon, the gap and the text, at design size.
        EXPECT_GT(toast->width(), 2 * 20 + 16 + 8);
        // The fixed parts add up to 64, so the lower bound shows that the text got room. The upper
        // bound shows that the toast fits its content and does not stretch over the 1400 wide page
        // area.
        EXPECT_LT(toast->width(), 400);

        // The same tap closes a tagged dialog, but a toast and its record must survive it.
        tapAt(scrimPoint());
        EXPECT_EQ(toasts().size(), 1);
        EXPECT_TRUE(shown(MemberDialog::resultDialogTag));
        stack().dismissAllMemberDialog();
        settle();
    }
    QTest::qWait(int(MemberDialogManager::kResultToastDuration.count()) + 100);
}

TEST_F(DialogStackTest, EveryToastClosesOneSecondAfterItOpenedAndThenRunsItsListenerOnce) {
    // One clock serves both toasts. The second opens about 500 ms after the first, so its listener
    // is due near 1500 on this clock and not near 1000.
    QElapsedTimer clock;
    clock.start();
    QList<qint64> firstRuns;
    QList<qint64> secondRuns;
    QPointer<MemberResultToast> first;
    QPointer<MemberResultToast> second;
    // The listener captures the variable first by reference and reads it when it runs, long after
    // the assignment below. By then the toast must be destroyed or at least hidden.
    stack().showToast(true, QStringLiteral("排课成功"), {.dismissListener = [&] {
        EXPECT_TRUE(first.isNull() || !first->isVisible());
        firstRuns.append(clock.elapsed());
    }});
    settle();
    // value() gives null for a missing index instead of failing, and the ASSERT further down
    // catches that case for both toasts.
    first = toasts().value(0);
    QTest::qWait(500);
    stack().showToast(false, QStringLiteral("提交数据错误"), {.dismissListener = [&] {
        EXPECT_TRUE(second.isNull() || !second->isVisible());
        secondRuns.append(clock.elapsed());
    }});
    settle();
    second = toasts().value(1);
    ASSERT_TRUE(first && second);

    // The wait polls and ends as soon as the listener has run; 3000 ms is just the limit for
    // giving up.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !firstRuns.isEmpty(); }, 3000));
    settle();
    EXPECT_TRUE(first.isNull());
    // Both toasts use the same tag, yet opening the second did not close the first, and the first
    // one's timer must not close the second.
    EXPECT_FALSE(second.isNull());
    // The later toast holds the record; the first closing leaves it there.
    EXPECT_TRUE(shown(MemberDialog::resultDialogTag));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !secondRuns.isEmpty(); }, 3000));
    // The extra time lets a mistaken second call of a listener show up before the sizes are
    // compared with 1.
    QTest::qWait(100);
    settle();

    ASSERT_EQ(firstRuns.size(), 1);
    ASSERT_EQ(secondRuns.size(), 1);
    // The tolerance accepts 750 to 1250 for the first and 1250 to 1750 for the second, wide enough
    // for a slow machine while still telling the two delays apart.
    EXPECT_NEAR(double(firstRuns[0]), 1000, 250);
    EXPECT_NEAR(double(secondRuns[0]), 1500, 250);
    EXPECT_TRUE(toasts().isEmpty());
    EXPECT_FALSE(stack().dialogEntries().contains(MemberDialog::resultDialogTag));
}

TEST_F(DialogStackTest, ClosingAllTakesTheToastAtOnceButItsListenerStillWaitsForTheSecond) {
    QElapsedTimer clock;
    clock.start();
    QList<qint64> runs;
    stack().showResultDialog(nullptr, QStringLiteral("保存成功"), {.dismissListener = [&] { runs.append(clock.elapsed()); }});
    settle();
    // Dismisses halfway through the delay, so that a listener run by the dismissal itself would be
    // seen at once in the empty check below.
    QTest::qWait(500);
    stack().dismissAllMemberDialog();
    settle();
    EXPECT_TRUE(toasts().isEmpty());
    EXPECT_TRUE(runs.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !runs.isEmpty(); }, 3000));
    QTest::qWait(100);
    ASSERT_EQ(runs.size(), 1);
    // The delay counts from the opening. Had the dismissal restarted it, the listener would run
    // near 1500, outside the accepted 750 to 1250.
    EXPECT_NEAR(double(runs[0]), 1000, 250);
}

TEST_F(DialogStackTest, WithoutAnyPageAreaNothingOpensButAToastListenerStillRuns) {
    // Takes away the default from SetUp, so the null contexts passed below have nothing to fall
    // back on.
    stack().setContext(nullptr);
    bool ran = false;
    // No toast can be shown, but a caller that continues its work in the listener must still get
    // its call.
    stack().showToast(true, QStringLiteral("保存成功"), {.dismissListener = [&] { ran = true; }});
    bool created = false;
    stack().showTaggedDialog(nullptr, nullptr, {.tag = MemberDialog::refundDialogTag, .closeFirst = CloseFirst::all},
                             [&](MemberDialog::Callback) {
                                 created = true;
                                 return new QWidget;
                             });
    settle();
    // The builder is not even run, so no widget without an owner is left behind.
    EXPECT_FALSE(created);
    EXPECT_EQ(shownEntries(), 0);
    EXPECT_TRUE(stack().dialogEntries().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 3000));

    // A page area that went away is no default any more.
    QWidget* page = child(QRect(0, 0, 800, 600));
    stack().setContext(page);
    // Deleting the page must reset the stored context to null; a plain pointer would be left
    // dangling.
    delete page;
    EXPECT_EQ(stack().context(), nullptr);
}

}  // namespace
