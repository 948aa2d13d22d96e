#include "page_placement.h"

#include <algorithm>

PagePlacement FitPageToPrintableArea(int areaWidth, int areaHeight, int bitmapWidth, int bitmapHeight) {
    if (areaWidth <= 0 || areaHeight <= 0 || bitmapWidth <= 0 || bitmapHeight <= 0) return {};
    const double scale = std::min(static_cast<double>(areaHeight) / bitmapHeight,
                                  static_cast<double>(areaWidth) / bitmapWidth);
    PagePlacement p;
    p.width = static_cast<int>(scale * bitmapWidth);
    p.height = static_cast<int>(scale * bitmapHeight);
    // Whole-number division: an odd leftover puts the page half a pixel
    // towards the top left.
    p.left = (areaWidth - p.width) / 2;
    p.top = (areaHeight - p.height) / 2;
    return p;
}
