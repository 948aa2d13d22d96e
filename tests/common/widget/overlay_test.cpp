/*
 * Checks popups and page overlays on a window, by geometry and by simulated taps. Each test places
 * an anchor or a page area, opens a view through ItemOverlayDialog or PageOverlayDialog, and
 * mostly keeps the OverlayEntry to ask whether it is still mounted or to remove it. The two differ
 * on an outside tap: the item popup only calls its handler and stays, while the page overlay by
 * default removes its entry first and then calls back. Expected boxes are in window coordinates.
 */
#include "common/widget/item_overlay_dialog.h"
#include "common/widget/overlay_layer.h"
#include "common/widget/page_overlay_dialog.h"
#include "common/widget/tap_area.h"
#include "support/screenshot.h"
#include "window_fixture.h"

#include <QPushButton>

namespace {

// The view starts without a parent and is destroyed with its entry once an overlay has shown it. A
// child widget paints no background unless auto fill is on, so without it the white palette colour
// would not show. The fixed size is what the expected boxes are worked out from.
QWidget* sizedView(QSize size) {
    auto* view = new QWidget;
    view->setFixedSize(size);
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, Qt::white);
    view->setPalette(palette);
    return view;
}

class OverlayTest : public WindowTest {};

TEST_F(OverlayTest, ItemPopupHangsUnderTheAnchorsMiddle) {
    QWidget* anchor = child(QRect(100, 200, 40, 20));
    QWidget* view = sizedView(QSize(300, 120));
    OverlayEntry entry;
    int taps = 0;
    // The two numbers are height, then width. The entry is handed over through the first callback,
    // not returned.
    ItemOverlayDialog().showItemOverlyDialog([&](OverlayEntry e) { entry = e; }, view, window.get(), anchor,
                                             [&] { ++taps; }, 120, 300);
    ASSERT_TRUE(entry.mounted());
    // The left edge lies at the anchor's middle, 100 + 40 / 2 = 120; the top lies 4 below its
    // lower edge, 200 + 20 + 4 = 224.
    EXPECT_EQ(boxOf(view), QRect(120, 224, 300, 120));

    // The region only reports the tap; the entry stays until its owner acts.
    tapAt(QPoint(1500, 900));
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(entry.mounted());
    tapOn(view);
    EXPECT_EQ(taps, 1);
    entry.remove();
    EXPECT_FALSE(entry.mounted());
}

TEST_F(OverlayTest, AnchorGapScalesWithTheHeightFactor) {
    window->resize(960, 540);
    // ScreenUtil is told the new size explicitly, so the scaling does not depend on the resize
    // reaching it first.
    ScreenUtil::instance().setWindowSize(QSize(960, 540));
    QWidget* anchor = child(QRect(100, 200, 40, 20));
    QWidget* view = sizedView(QSize(100, 50));
    ItemOverlayDialog().showItemOverlyDialog({}, view, window.get(), anchor, {}, 50, 100);
    // At half the height the gap shrinks from 4 to 2, so the top is 200 + 20 + 2 = 222. The
    // anchor's box is in plain pixels, so x stays 120.
    EXPECT_EQ(boxOf(view).topLeft(), QPoint(120, 222));
}

TEST_F(OverlayTest, CentredPopupSitsInTheMiddleOfItsContextOverADimmedRegion) {
    QWidget* area = child(QRect(200, 100, 1000, 800));
    QWidget* view = sizedView(QSize(400, 300));
    OverlayEntry entry;
    int taps = 0;
    ItemOverlayDialog().showCenterOverlyDialog([&](OverlayEntry e) { entry = e; }, view, area, [&] { ++taps; },
                                               300, 400);
    ASSERT_TRUE(entry.mounted());
    // Centred in the area, not in the window: 200 + (1000 - 400) / 2 = 500 and 100 + (800 - 300) /
    // 2 = 350.
    EXPECT_EQ(boxOf(view), QRect(500, 350, 400, 300));
    // The lookup goes by object name, so renaming the region breaks this test.
    auto* region = entry.widget()->findChild<TapArea*>(QStringLiteral("ItemOverlayRegion"));
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(boxOf(region), QRect(200, 100, 1000, 800));
    // Black with alpha 0x40, 64 of 255, about a quarter opaque.
    EXPECT_EQ(region->fillColor().rgba(), 0x40000000u);

    tapAt(QPoint(250, 150));
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(entry.mounted());
    screenshot::save(window.get(), QStringLiteral("item_overlay_centre_1920x1080"));
}

TEST_F(OverlayTest, PopupSitsAtItsWindowPoint) {
    QWidget* view = sizedView(QSize(200, 100));
    // The numbers after the empty tap handler are height 100, x 30, y 40 and width 200. The entry
    // itself spans the window; only the view moves to the point.
    const OverlayEntry entry =
        ItemOverlayDialog().createOverlayDialog(view, window.get(), {}, 100, 30, 40, 200, QColor(Qt::red));
    EXPECT_EQ(boxOf(entry.widget()), window->rect());
    EXPECT_EQ(boxOf(view), QRect(30, 40, 200, 100));
}

TEST_F(OverlayTest, PageOverlayCoversExactlyThePageAreaAndPlacesTheDialogRightCentre) {
    QWidget* page = child(QRect(300, 80, 1200, 900));
    QWidget* dialog = sizedView(QSize(500, 400));
    const OverlayEntry entry = PageOverlayDialog::obtainOverlayDialog(dialog, page);
    EXPECT_EQ(boxOf(entry.widget()), QRect(300, 80, 1200, 900));
    // Flush with the page's right edge, 300 + 1200 - 500 = 1000, and centred in its height, 80 +
    // (900 - 400) / 2 = 330.
    EXPECT_EQ(boxOf(dialog), QRect(1000, 330, 500, 400));
    screenshot::save(window.get(), QStringLiteral("page_overlay_1920x1080"));

    // The page area changes with the window; the entry follows it.
    window->resize(960, 540);
    page->setGeometry(150, 40, 600, 450);
    // Running the event loop gives the entry time to take over the new page geometry before it is
    // measured.
    QTest::qWait(10);
    EXPECT_EQ(boxOf(entry.widget()), QRect(150, 40, 600, 450));
    // The dialog keeps its fixed size and is only placed anew: 150 + 600 - 500 = 250 and 40 + (450
    // - 400) / 2 = 65.
    EXPECT_EQ(boxOf(dialog), QRect(250, 65, 500, 400));
}

TEST_F(OverlayTest, PageOverlayHonoursAlignment) {
    QWidget* page = child(QRect(0, 0, 1000, 800));
    QWidget* dialog = sizedView(QSize(400, 200));
    PageOverlayDialog::obtainOverlayDialog(dialog, page, {.alignment = Qt::AlignCenter});
    EXPECT_EQ(boxOf(dialog), QRect(300, 300, 400, 200));
}

TEST_F(OverlayTest, TapInsidePageDialogNeverClosesIt) {
    QWidget* page = child(QRect(0, 0, 1200, 1000));
    QWidget* dialog = sizedView(QSize(400, 300));
    // Qt passes an ignored press on to the parent, so a tap here travels up through the dialog and
    // must stop before it counts as a background tap. Being added before the dialog is shown, the
    // label appears together with it.
    auto* label = new QWidget(dialog);  // a child that ignores presses
    label->setGeometry(10, 10, 50, 20);
    int calls = 0;
    const OverlayEntry entry =
        PageOverlayDialog::obtainOverlayDialog(dialog, page, {.onBackgroundClick = [&] { ++calls; }});
    tapOn(dialog);
    tapOn(label);
    settle();
    EXPECT_TRUE(entry.mounted());
    EXPECT_EQ(calls, 0);
}

TEST_F(OverlayTest, BackgroundTapIgnoredWhenDismissIsNotAllowed) {
    QWidget* page = child(QRect(0, 0, 1200, 1000));
    int calls = 0;
    const OverlayEntry entry = PageOverlayDialog::obtainOverlayDialog(
        sizedView(QSize(400, 300)), page,
        {.isAllowBackgroundClickDismiss = false, .onBackgroundClick = [&] { ++calls; }});
    tapAt(QPoint(50, 50));
    settle();
    EXPECT_TRUE(entry.mounted());
    EXPECT_EQ(calls, 0);
}

TEST_F(OverlayTest, BackgroundTapRemovesTheEntryThenCallsBackOnce) {
    QWidget* page = child(QRect(0, 0, 1200, 1000));
    QWidget* dialog = sizedView(QSize(400, 300));
    QPointer<QWidget> dialogAlive = dialog;
    OverlayEntry entry;
    int calls = 0;
    // Starts as true, so a callback that never ran would fail the check below as well.
    bool mountedDuringCallback = true;
    // The entry is declared beforehand because the callback captures it by reference and reads it
    // later, when the assignment is long done.
    entry = PageOverlayDialog::obtainOverlayDialog(dialog, page, {.onBackgroundClick = [&] {
                                                                      ++calls;
                                                                      mountedDuringCallback = entry.mounted();
                                                                  }});
    tapAt(QPoint(50, 50));
    // By now the overlay is gone, so this tap finds no background to close and the count stays at
    // 1.
    tapAt(QPoint(50, 50));
    settle();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(mountedDuringCallback);
    EXPECT_FALSE(entry.mounted());
    EXPECT_TRUE(dialogAlive.isNull());
    entry.remove();  // a second removal is harmless
}

TEST_F(OverlayTest, OnlyTheEntriesTakeInputTheRestOfTheWindowStaysReachable) {
    auto* under = new QPushButton(QStringLiteral("under"), window.get());
    under->setGeometry(400, 400, 100, 40);
    auto* beside = new QPushButton(QStringLiteral("beside"), window.get());
    beside->setGeometry(1700, 400, 100, 40);
    under->show();
    beside->show();
    QWidget* page = child(QRect(0, 0, 1200, 1000));
    // The page was created after the buttons and would lie above them, blocking "under" even
    // without an overlay.
    page->lower();
    int underClicks = 0, besideClicks = 0;
    QObject::connect(under, &QPushButton::clicked, [&] { ++underClicks; });
    QObject::connect(beside, &QPushButton::clicked, [&] { ++besideClicks; });

    // With dismissing off, the entry is still there after the first tap. The dialog itself sits at
    // x 900 to 1199, so the tap on "under" meets the entry's background, while "beside" at x 1700
    // lies outside the page.
    const OverlayEntry entry = PageOverlayDialog::obtainOverlayDialog(
        sizedView(QSize(300, 200)), page, {.isAllowBackgroundClickDismiss = false});
    tapOn(under);
    tapOn(beside);
    EXPECT_EQ(underClicks, 0);
    EXPECT_EQ(besideClicks, 1);

    entry.remove();
    settle();
    tapOn(under);
    EXPECT_EQ(underClicks, 1);
}

TEST_F(OverlayTest, LaterEntriesLieOnTop) {
    QWidget* page = child(QRect(0, 0, 1200, 1000));
    const OverlayEntry first = PageOverlayDialog::obtainOverlayDialog(sizedView(QSize(100, 100)), page);
    const OverlayEntry second = PageOverlayDialog::obtainOverlayDialog(sizedView(QSize(100, 100)), page);
    const auto entries = OverlayLayer::of(page)->entries();
    ASSERT_EQ(entries.size(), 2);
    // The list runs from the bottom entry to the top one.
    EXPECT_EQ(entries.front(), first.widget());
    EXPECT_EQ(entries.back(), second.widget());
}

TEST_F(OverlayTest, EntriesThatStayOnTopKeepAboveLaterOnesInTheOrderTheyCame) {
    QWidget* page = child(QRect(0, 0, 1200, 1000));
    const auto open = [page](bool onTop) {
        return PageOverlayDialog::obtainOverlayDialog(sizedView(QSize(100, 100)), page, {.staysOnTop = onTop});
    };
    const OverlayEntry panel = open(false);
    const OverlayEntry toast = open(true);
    const OverlayEntry later = open(false);
    const OverlayEntry secondToast = open(true);
    const OverlayEntry last = open(false);
    // A plain entry goes in above the other plain ones but below those that stay on top: "later"
    // and "last" slip under "toast", and each group keeps its own opening order.
    EXPECT_EQ(OverlayLayer::of(page)->entries(),
              (QList<OverlayEntryWidget*>{panel.widget(), later.widget(), last.widget(), toast.widget(),
                                          secondToast.widget()}));
    // Once the toasts are gone the next entry lies on top as ever.
    toast.remove();
    secondToast.remove();
    const OverlayEntry next = open(false);
    EXPECT_EQ(OverlayLayer::of(page)->entries().back(), next.widget());
}

}
