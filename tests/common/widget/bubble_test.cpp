/*
 * Tests how bubble text is split into label and value rows, and where the bubble dialog sits
 * relative to its anchor. The dialog tests place an anchor at a known rectangle, open the bubble
 * through show() and compare its box with numbers worked out from that rectangle. The expected
 * sizes are those of the full-size window, and one test halves them in a window of 960 by 540.
 */
#include "common/widget/bubble_dialog.h"
#include "common/widget/bubble_widget.h"
#include "common/widget/overlay_layer.h"
#include "window_fixture.h"

#include <QLabel>

namespace {

// Rows part at the ASCII comma, label and value at the full-width colon, which stays with the
// label. With two colons the last piece is the value, so the middle one is dropped; a row without
// a full-width colon gives an empty pair.
TEST(BubbleRowsTest, SplitsAtCommasAndColons) {
    struct Case { const char* text; QList<BubbleRow> rows; };
    const Case cases[] = {
        {"计划：高一词汇,进度：30/120", {{"计划：", "高一词汇"}, {"进度：", "30/120"}}},
        {"a：b：c", {{"a：", "c"}}},
        {"无冒号", {{"", ""}}},
        {"a：,b", {{"a：", ""}, {"", ""}}},
        {"a:b", {{"", ""}}},
        {"", {{"", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BubbleWidget::splitRows(QString::fromUtf8(c.text)), c.rows);
    }
}

class BubbleDialogTest : public WindowTest {
protected:
    OverlayEntry show(QWidget* anchor, const QString& text) {
        // The entry arrives through the callback, which writes to this local by reference; a
        // callback that hasn't run by the return leaves the default entry.
        OverlayEntry received;
        showBubbleDialog([&](OverlayEntry e) { received = e; }, window.get(), anchor, text);
        settle();
        return received;
    }
    BubbleWidget* bubbleOf(const OverlayEntry& entry) { return entry.widget()->findChild<BubbleWidget*>(); }
};

TEST_F(BubbleDialogTest, SitsAboveTheAnchorWithTheArrowOverItsMiddle) {
    QWidget* anchor = child(QRect(400, 600, 100, 20));
    const OverlayEntry entry = show(anchor, QStringLiteral("计划：高一词汇,进度：30/120"));
    ASSERT_TRUE(entry.mounted());
    const QRect box = boxOf(entry.widget());
    // The anchor's middle is 400 + 100 / 2 = 450, and the box starts 51 to the left of it, at 399.
    EXPECT_EQ(box.left(), 450 - 51);
    EXPECT_EQ(box.width(), 627);
    // QRect's bottom() is the last row inside, so 1 is added to get the edge: 4 above the anchor's
    // top.
    EXPECT_EQ(box.bottom() + 1, 600 - 4);
    BubbleWidget* bubble = bubbleOf(entry);
    ASSERT_TRUE(bubble);
    const QRect arrow = bubble->arrowRect();
    // QRect's center() rounds down, so an even width needs 1 more to reach the true middle: left
    // 41 and width 20 give center 50, corrected to 51, and 399 + 51 = 450.
    EXPECT_EQ(box.left() + arrow.center().x() + 1 - arrow.width() % 2, 450);
    EXPECT_EQ(arrow.bottom(), bubble->height() - 1);
    ASSERT_EQ(bubble->rowLabels().size(), 2);
    EXPECT_EQ(bubble->rowLabels()[1].first->text(), "进度：");
    EXPECT_EQ(bubble->rowLabels()[1].second->text(), "30/120");
    entry.remove();
    settle();
    EXPECT_TRUE(OverlayLayer::of(window.get())->entries().isEmpty());
}

TEST_F(BubbleDialogTest, GrowsUpwardWithItsRows) {
    QWidget* anchor = child(QRect(400, 600, 100, 20));
    const OverlayEntry one = show(anchor, QStringLiteral("a：b"));
    const OverlayEntry three = show(anchor, QStringLiteral("a：b,c：d,e：f"));
    const QRect small = boxOf(one.widget());
    const QRect tall = boxOf(three.widget());
    EXPECT_EQ(small.bottom(), tall.bottom());
    EXPECT_LT(tall.top(), small.top());
    EXPECT_GT(tall.height(), small.height() * 2);
}

TEST_F(BubbleDialogTest, ScalesWithTheWindow) {
    openWindow(QSize(960, 540));
    QWidget* anchor = child(QRect(200, 300, 50, 10));
    const OverlayEntry entry = show(anchor, QStringLiteral("a：b"));
    const QRect box = boxOf(entry.widget());
    // Halves round up here: 313.5 becomes 314, and the left edge 225 - 25.5 = 199.5 becomes 200.
    EXPECT_EQ(box.width(), qRound(627 / 2.0));
    EXPECT_EQ(box.left(), qRound(225 - 51 / 2.0));
    EXPECT_EQ(box.bottom() + 1, 300 - 2);
}

TEST_F(BubbleDialogTest, LongValuesWrapInsideTheBox) {
    QWidget* anchor = child(QRect(400, 900, 100, 20));
    const OverlayEntry entry = show(anchor, QStringLiteral("计划：") + QString(120, QChar(0x8BCD)));
    BubbleWidget* bubble = bubbleOf(entry);
    QLabel* value = bubble->rowLabels()[0].second;
    EXPECT_LE(value->geometry().right(), bubble->width() - 15);
    // Taller than two lines of text, so the value must have wrapped rather than been cut to one
    // line.
    EXPECT_GT(value->height(), 2 * value->fontMetrics().height());
}

}
