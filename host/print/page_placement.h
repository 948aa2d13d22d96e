#pragma once
// Where a page bitmap goes on the printable area: scaled to fit, keeping
// its proportions, and centred. Both print back ends draw with this rule.

struct PagePlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PagePlacement&) const = default;
};

// `areaWidth` x `areaHeight` is the printable area in device pixels,
// `bitmapWidth` x `bitmapHeight` the page bitmap. An empty bitmap or area
// places nothing.
PagePlacement FitPageToPrintableArea(int areaWidth, int areaHeight, int bitmapWidth, int bitmapHeight);
