#pragma once
// The bubble tooltip over an anchor control: 627 w wide, its left edge 51 w
// left of the anchor's middle (so the arrow's tip is over that middle), its
// lower edge 4 h above the anchor's top; it grows upward with its rows.
// It has no dimmed region and takes no taps; the caller removes the entry.

#include "common/widget/overlay_entry.h"

#include <QRect>
#include <QString>
#include <functional>

class QWidget;

namespace BubbleDialog {
inline constexpr double kWidth = 627;          // w
inline constexpr double kAnchorGap = 4;        // h
inline constexpr double kArrowTipOffset = 51;  // w: arrow left 47 + half its width 8

// The bubble's box in window coordinates for an anchor box there.
QRect placement(const QRect& anchorBox, int bubbleHeight);
}

void showBubbleDialog(const std::function<void(OverlayEntry)>& entryReceiver, QWidget* context, QWidget* anchor,
                      const QString& text);
