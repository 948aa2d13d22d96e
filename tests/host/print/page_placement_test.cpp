/*
 * Checks the integer arithmetic that scales a bitmap into a printable area, keeping its
 * proportions and centring what is left over.
 */
#include "print/page_placement.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    int areaWidth, areaHeight, bitmapWidth, bitmapHeight;
    PagePlacement expected;
};

TEST(PagePlacement, ScalesToFitAndCentresWithWholeNumbers) {
    // Expected values are x, y, width, height. For A4 at 600 dpi, width decides: 4760 * 3508 /
    // 2480 = 6733.08, cut to 6733, and the 79 rows left give y = 79 / 2 = 39.
    const Case cases[] = {
        {4000, 7000, 2000, 3000, {0, 500, 4000, 6000}},     // width decides
        {7000, 4000, 3000, 2000, {500, 0, 6000, 4000}},     // height decides
        {4960, 7016, 2480, 3508, {0, 0, 4960, 7016}},       // exact double size
        {1001, 1000, 100, 100, {0, 0, 1000, 1000}},         // one pixel left over stays left
        {1000, 1003, 10, 10, {0, 1, 1000, 1000}},           // odd leftover: (3) / 2 = 1
        {4760, 6812, 2480, 3508, {0, 39, 4760, 6733}},      // A4 at 600 dpi, cut towards zero
        {100, 100, 1000, 50, {0, 47, 100, 5}},              // shrinking
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitPageToPrintableArea(c.areaWidth, c.areaHeight, c.bitmapWidth, c.bitmapHeight), c.expected)
            << c.areaWidth << "x" << c.areaHeight << " <- " << c.bitmapWidth << "x" << c.bitmapHeight;
}

// Zero and negative sizes both count as empty and give the default placement.
TEST(PagePlacement, AnEmptyBitmapOrAreaPlacesNothing) {
    EXPECT_EQ(FitPageToPrintableArea(4000, 7000, 0, 3000), PagePlacement{});
    EXPECT_EQ(FitPageToPrintableArea(0, 7000, 2000, 3000), PagePlacement{});
    EXPECT_EQ(FitPageToPrintableArea(4000, 7000, -5, 3000), PagePlacement{});
}

}
