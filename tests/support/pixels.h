#pragma once
// Reading what a screen drew: a widget's box in its window, and the bar
// under a link label measured in a shot of the window. Shots are taken of
// the whole window so that every ground under a widget is in them.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace pixels {

inline QRect boxIn(QWidget* window, QWidget* widget, QRect inner) {
    return QRect(widget->mapTo(window, inner.topLeft()), inner.size());
}
inline QRect boxIn(QWidget* window, QWidget* widget) { return boxIn(window, widget, widget->rect()); }

// How much of `color` a pixel of a white ground holds: 0 (white) to 1, read
// on the channel where the colour is farthest from white; 0 for a pixel
// that is not a mix of white and `color` (another colour).
inline double coverage(QColor pixel, QColor color) {
    const int channels[3][2] = {{pixel.red(), color.red()}, {pixel.green(), color.green()}, {pixel.blue(), color.blue()}};
    int strongest = 0;
    for (int c = 1; c < 3; ++c)
        if (255 - channels[c][1] > 255 - channels[strongest][1]) strongest = c;
    const double range = 255 - channels[strongest][1];
    if (range <= 0) return 0;
    const double a = std::clamp((255 - channels[strongest][0]) / range, 0.0, 1.0);
    for (const auto& [shown, pure] : channels)
        if (std::abs(shown - (255 - a * (255 - pure))) > 16) return 0;
    return a;
}

struct Bar {
    int width = 0;          // the longest unbroken run of the colour in one row
    double thickness = 0;   // rows of the colour summed over the bar's middle
    bool textAbove = false; // the colour also drawn above the bar
};

// The bar of `color` in `box` of `shot`: the row with the longest unbroken
// run of the colour, the rows next to it that carry that run too, and how
// much colour they hold together.
inline Bar underline(const QImage& shot, QRect box, QColor color) {
    const auto runIn = [&](int y, int* from) {
        int best = 0, run = 0;
        for (int x = box.left(); x <= box.right(); ++x) {
            run = coverage(shot.pixelColor(x, y), color) > 0.15 ? run + 1 : 0;
            if (run > best) {
                best = run;
                if (from) *from = x - run + 1;
            }
        }
        return best;
    };
    int barRow = -1, left = 0;
    Bar bar;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        int from = 0;
        const int run = runIn(y, &from);
        if (run > bar.width) {
            bar.width = run;
            barRow = y;
            left = from;
        }
    }
    if (barRow < 0) return bar;
    int top = barRow, bottom = barRow;
    while (top - 1 >= box.top() && runIn(top - 1, nullptr) >= bar.width - 2) --top;
    while (bottom + 1 <= box.bottom() && runIn(bottom + 1, nullptr) >= bar.width - 2) ++bottom;
    const int from = left + bar.width / 4, to = left + 3 * bar.width / 4;
    for (int y = std::max(box.top(), top - 1); y <= std::min(box.bottom(), bottom + 1); ++y) {
        double sum = 0;
        for (int x = from; x <= to; ++x) sum += coverage(shot.pixelColor(x, y), color);
        bar.thickness += sum / (to - from + 1);
    }
    for (int y = box.top(); y < top - 1 && !bar.textAbove; ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (coverage(shot.pixelColor(x, y), color) > 0.5) {
                bar.textAbove = true;
                break;
            }
    return bar;
}

}
