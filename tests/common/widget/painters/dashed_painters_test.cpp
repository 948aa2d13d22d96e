/*
 * Checks the two dash painters in two steps: first the computed dash lines, which need no paint
 * device, then the pixels they leave on a transparent image. The border painter walks once around
 * the box, while the line painter runs down its middle.
 */
#include "common/widget/dashed_border_painter.h"
#include "common/widget/dashed_line_painter.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(DashedBorderPainterTest, DashesRunClockwiseEvery3Point5) {
    const QList<QLineF> dashes = DashedBorderPainter::dashes(QSizeF(40, 20));
    // The way round is 2 * (40 + 20) = 120 long. Dashes start at 0, 3.5, 7 and so on up to 34 *
    // 3.5 = 119, which makes 35.
    ASSERT_EQ(dashes.size(), 35);
    EXPECT_EQ(dashes.front(), QLineF(0, 0, 2, 0));
    // Starts at 119 on the left edge: runs up to the path's end at the top-left corner.
    EXPECT_EQ(dashes.back(), QLineF(0, 1, 0, 0));
    // 38.5 -> 40.5 crosses the top-right corner as a chord.
    EXPECT_EQ(dashes[11], QLineF(38.5, 0, 40, 0.5));
    // 63 -> 65 lies on the bottom edge, running right to left.
    EXPECT_EQ(dashes[18], QLineF(37, 20, 35, 20));
}

TEST(DashedBorderPainterTest, PaintsGreyDashesAndLeavesGapsEmpty) {
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        DashedBorderPainter().paint(painter, QSizeF(image.size()));
    }
    // Every edge shows dashes inside the box, none of the inside is painted.
    int top = 0, right = 0, bottom = 0, left = 0;
    for (int x = 0; x < 40; ++x) {
        top += image.pixel(x, 0) == DashedBorderPainter::kColor;
        bottom += image.pixel(x, 19) == DashedBorderPainter::kColor;
    }
    for (int y = 0; y < 20; ++y) {
        left += image.pixel(0, y) == DashedBorderPainter::kColor;
        right += image.pixel(39, y) == DashedBorderPainter::kColor;
    }
    for (int edge : {top, right, bottom, left}) EXPECT_GT(edge, 3);
    // Fewer than 40 coloured pixels in the top row means that gaps remain.
    EXPECT_LT(top, 40);
    EXPECT_EQ(qAlpha(image.pixel(20, 10)), 0);
}

// Only colour and gap are set; dash length and stroke width stay at the painter's defaults, 1 and
// 2 by the results below.
DashedLinePainter line(double gap) {
    DashedLinePainter painter;
    painter.dashColor = QColor(0xFF1D60FC);
    painter.gapLength = gap;
    return painter;
}

TEST(DashedLinePainterTest, DashesStartOneDashGapAndStrokeApart) {
    const QList<QLineF> dashes = line(4).dashes(QSizeF(10, 20));
    // The step is dash 1 + gap 4 + stroke 2 = 7, giving 0, 7 and 14; the next start, 21, is past
    // the height of 20. The x of 5 is half the width.
    ASSERT_EQ(dashes.size(), 3);
    EXPECT_EQ(dashes[0], QLineF(5, 0, 5, 1));
    EXPECT_EQ(dashes[1], QLineF(5, 7, 5, 8));
    EXPECT_EQ(dashes[2], QLineF(5, 14, 5, 15));
}

TEST(DashedLinePainterTest, NoDashReachesPastTheLowerEdge) {
    const QList<QLineF> dashes = line(4).dashes(QSizeF(2, 14.5));
    ASSERT_EQ(dashes.size(), 3);
    // The last dash would end at 15 and is cut at the height of 14.5.
    EXPECT_EQ(dashes.back(), QLineF(1, 14, 1, 14.5));
    EXPECT_TRUE(line(4).dashes(QSizeF(2, 0)).isEmpty());
}

TEST(DashedLinePainterTest, VisibleSpaceBetweenDashesIsTheGap) {
    QImage image(2, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        line(4).paint(painter, QSizeF(image.size()));
    }
    // The dash at 7 covers 6..9 with its caps; 2..6 stays empty.
    QString column;
    for (int y = 0; y < 20; ++y) column += qAlpha(image.pixel(0, y)) ? QLatin1Char('#') : QLatin1Char('.');
    // The caps add 1 at both ends. The first dash, 0 to 1, loses its upper cap above the image and
    // fills rows 0 and 1; the one at 14 fills rows 13 to 15.
    EXPECT_EQ(column, "##....###....###....");
}

TEST(DashedLinePainterTest, RepaintsOnColourOrGapChange) {
    const DashedLinePainter base = line(4);
    EXPECT_FALSE(base.shouldRepaint(line(4)));
    EXPECT_TRUE(base.shouldRepaint(line(5)));
    DashedLinePainter recoloured = line(4);
    recoloured.dashColor = Qt::red;
    // Asked the other way round as well, with the changed painter as the one that decides.
    EXPECT_TRUE(recoloured.shouldRepaint(base));
}

}
