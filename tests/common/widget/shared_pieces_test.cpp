/*
 * Exercises the shared widgets and layout helpers inside a real shown window, so visibility, taps
 * and painted pixels are those of live widgets. Tests take their parent from the fixture's window,
 * run the event loop so queued shows take effect, then tap or grab. Several shrink the screen
 * units to 960x540, half of the 1920x1080 the fixture opens with, and expect sizes to halve; the
 * fixture's teardown puts the full size back for the next test.
 */
#include "common/widget/clear_layout.h"
#include "common/widget/filled_button.h"
#include "common/widget/panel_title_bar.h"
#include "common/widget/tap_area.h"
#include "window_fixture.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

class SharedPiecesTest : public WindowTest {};

// The column holds three items: a label, a nested row with its own label, and a stretch. Keeping
// one from the end leaves the stretch, and the label inside the nested row has to go as well.
TEST_F(SharedPiecesTest, ClearingHidesAndDeletesTheWidgetsAndKeepsTheTail) {
    auto* host = child(QRect(0, 0, 400, 400));
    auto* column = new QVBoxLayout(host);
    QPointer<QLabel> first = new QLabel(QStringLiteral("a"), host);
    auto* inner = new QHBoxLayout;
    QPointer<QLabel> nested = new QLabel(QStringLiteral("b"), host);
    column->addWidget(first);
    inner->addWidget(nested);
    column->addLayout(inner);
    column->addStretch(1);
    // A layout shows newly added children through a queued call, so they are not visible until
    // events have run.
    QCoreApplication::processEvents();
    ASSERT_TRUE(first->isVisible());

    clearLayout(column, 1);
    EXPECT_EQ(column->count(), 1);
    EXPECT_NE(column->itemAt(0)->spacerItem(), nullptr);
    // Hidden at once, gone once the event loop runs.
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(nested->isVisible());
    // processEvents does not deliver deferred deletes here, so they are sent explicitly; the
    // QPointers then turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(nested.isNull());
}

TEST_F(SharedPiecesTest, TakingItemsLeavesTheWidgetsToBeLaidOutAgain) {
    auto* host = child(QRect(0, 0, 400, 400));
    auto* column = new QVBoxLayout(host);
    QPointer<QLabel> label = new QLabel(QStringLiteral("a"), host);
    column->addWidget(label);
    column->addSpacing(10);
    QCoreApplication::processEvents();
    ASSERT_TRUE(label->isVisible());
    takeLayoutItems(column);
    // Flushes deferred deletes, so a label wrongly queued for deletion would be gone before the
    // checks below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(column->count(), 0);
    ASSERT_FALSE(label.isNull());
    EXPECT_TRUE(label->isVisible());
}

TEST_F(SharedPiecesTest, TitleBarArrowGoesBackAndTheRowFollowsTheScreenUnits) {
    int backs = 0;
    auto* bar = new PanelTitleBar({.title = QStringLiteral("修改备课账号"), .onBack = [&] { ++backs; }, .height = 56},
                                  window.get());
    bar->setGeometry(0, 0, 410, 56);
    bar->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->titleLabel()->text(), "修改备课账号");
    EXPECT_EQ(bar->backArrow()->size(), QSize(20, 20));
    tapOn(bar->backArrow());
    EXPECT_EQ(backs, 1);
    tapOn(bar->titleLabel());
    EXPECT_EQ(backs, 1);

    const int titleFont = bar->titleLabel()->font().pixelSize();
    // 960 of 1920 is a factor of 0.5: the height goes from 56 to 28 and the arrow from 20 to 10,
    // although the height was also set by hand above.
    ScreenUtil::instance().setWindowSize(QSize(960, 540));
    EXPECT_EQ(bar->height(), 28);
    EXPECT_EQ(bar->backArrow()->size(), QSize(10, 10));
    EXPECT_EQ(bar->titleLabel()->font().pixelSize(), titleFont / 2);
}

TEST_F(SharedPiecesTest, FilledButtonShowsItsFillAndFollowsTheScreenUnits) {
    auto* button = new FilledButton(QStringLiteral("保存"), {.size = {130, 40}}, window.get());
    button->move(100, 100);
    button->show();
    QSignalSpy clicks(button, &QPushButton::clicked);
    QCoreApplication::processEvents();
    EXPECT_EQ(button->size(), QSize(130, 40));
    tapOn(button);
    EXPECT_EQ(clicks.count(), 1);

    // Just inside the rounded corner, away from the text.
    const auto fillAt = [&] { return button->grab().toImage().pixelColor(8, 20); };
    EXPECT_EQ(fillAt(), QColor::fromRgba(AppColors::kTheme));
    button->setFill(0xFFF4F4F6);
    EXPECT_EQ(fillAt(), QColor::fromRgba(0xFFF4F4F6));

    ScreenUtil::instance().setWindowSize(QSize(960, 540));
    EXPECT_EQ(button->size(), QSize(65, 20));
}

TEST_F(SharedPiecesTest, FilledButtonInLogicalPixelsIgnoresTheScreenUnits) {
    // The same half-size window leaves 100x40 and 14 unchanged, because designPixels is off.
    FilledButton button(QStringLiteral("确定"), {.radius = 4, .fontSize = 14, .size = {100, 40}, .designPixels = false});
    ScreenUtil::instance().setWindowSize(QSize(960, 540));
    EXPECT_EQ(button.size(), QSize(100, 40));
    EXPECT_EQ(button.font().pixelSize(), 14);
}

}  // namespace
