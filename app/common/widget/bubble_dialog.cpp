/*
 * Places a bubble above an anchor and inserts it into the overlay layer as one entry. The entry
 * gets a placement function that measures the anchor and the bubble's height anew whenever it
 * runs, and the caller receives the inserted entry.
 */
#include "common/widget/bubble_dialog.h"

#include "common/screen_util.h"
#include "common/widget/bubble_widget.h"
#include "common/widget/overlay_layer.h"

#include <QPointer>

namespace BubbleDialog {

// At scale 1 an anchor at left 100, top 200, 40 wide, with a bubble 30 high gives left 69, bottom
// 196 and top 166.
QRect placement(const QRect& anchorBox, int bubbleHeight) {
    const int width = su::wi(kWidth);
    const double left = anchorBox.left() + anchorBox.width() / 2.0 - su::w(kArrowTipOffset);
    const double bottom = anchorBox.top() - su::h(kAnchorGap);
    return QRect(qRound(left), qRound(bottom) - bubbleHeight, width, bubbleHeight);
}

}

void showBubbleDialog(const std::function<void(OverlayEntry)>& entryReceiver, QWidget* context, QWidget* anchor,
                      const QString& text) {
    OverlayLayer* layer = OverlayLayer::of(context ? context : anchor);
    if (!layer || !anchor) return;
    auto* bubble = new BubbleWidget(text);
    QPointer<QWidget> mark = anchor;
    QRect lastAnchor = layer->boxOf(anchor);
    auto* entry = new OverlayEntryWidget({});
    bubble->setParent(entry);
    entry->setPlacement([=]() mutable {
        // Once the anchor is destroyed the guarded pointer is null and the last measured box stays
        // in use.
        if (mark) lastAnchor = layer->boxOf(mark);
        const int width = su::wi(BubbleDialog::kWidth);
        const QRect box = BubbleDialog::placement(lastAnchor, bubble->heightForWidth(width));
        bubble->setGeometry(QRect(QPoint(0, 0), box.size()));
        return box;
    });
    const OverlayEntry inserted = layer->insert(entry);
    if (entryReceiver) entryReceiver(inserted);
}
