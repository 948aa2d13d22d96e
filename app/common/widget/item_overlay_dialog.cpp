/*
 * Builds an overlay entry out of a tappable region and a pop-up above it, and inserts it into the
 * OverlayLayer found from the context. The public methods differ in the position function they
 * pass to create: a fixed point, the centre of the context's box, or a point under an anchor. The
 * entry's placement function calls it and sets the geometry of both parts, so the pop-up follows
 * widgets that move.
 */
#include "common/widget/item_overlay_dialog.h"

#include "common/screen_util.h"
#include "common/widget/overlay_layer.h"
#include "common/widget/tap_area.h"

#include <QPointer>

namespace {
// Position and size are rounded apart, so the pop-up keeps the same pixel size wherever it stands.
QRect toRect(QPointF topLeft, QSizeF size) {
    return QRect(qRound(topLeft.x()), qRound(topLeft.y()), qRound(size.width()), qRound(size.height()));
}
}

OverlayEntry ItemOverlayDialog::create(QWidget* view, QWidget* context, Callback onBackgroundTap,
                                       QSizeF size, Position position,
                                       std::optional<QColor> backgroundColor) {
    OverlayLayer* layer = OverlayLayer::of(context);
    // Nothing has been touched yet: the view keeps its parent and stays the caller's to delete.
    // Further down, the entry becomes its parent.
    if (!layer) return {};

    auto* entry = new OverlayEntryWidget({});
    auto* region = new TapArea(entry);
    region->setObjectName(QStringLiteral("ItemOverlayRegion"));
    region->setFill(backgroundColor.value_or(Qt::transparent), [] { return kRegionRadius.scaled(); });
    region->onTap = std::move(onBackgroundTap);
    view->setParent(entry);

    // The entry spans the region and the pop-up, which may reach beyond the
    // region; only those two parts take input.
    QPointer<QWidget> area = context;
    // Tells a context that was never given from one destroyed since. The first covers the layer's
    // whole rectangle; the second keeps the last box measured.
    const bool hasArea = context != nullptr;
    QPointer<OverlayEntryWidget> self = entry;
    QPointer<QWidget> popup = view;
    QRect lastBox = layer->boxOf(context);
    entry->setPlacement([=]() mutable -> QRect {
        if (!hasArea) lastBox = layer->rect();
        else if (area) lastBox = layer->boxOf(area);
        // Both parts are measured in the layer's coordinates, then shifted into the entry's. A
        // region at (100, 100) of 200 x 100 and a pop-up at (80, 180) of 150 x 60 unite to (80,
        // 100) of 220 x 140; inside it the region sits at (20, 0) and the pop-up at (0, 80).
        const QRect viewRect = toRect(position(), size);
        const QRect bounds = lastBox.united(viewRect);
        if (self) {
            self->setHitRegion(QRegion(lastBox.translated(-bounds.topLeft())) +
                               QRegion(viewRect.translated(-bounds.topLeft())));
            region->setGeometry(lastBox.translated(-bounds.topLeft()));
            if (popup) popup->setGeometry(viewRect.translated(-bounds.topLeft()));
        }
        return bounds;
    });
    return layer->insert(entry);
}

OverlayEntry ItemOverlayDialog::createOverlayDialog(QWidget* view, QWidget* context,
                                                    Callback onBackgroundTap, double height,
                                                    double left, double top, double width,
                                                    std::optional<QColor> backgroundColor) {
    const QPointF topLeft(left, top);
    return create(view, context, std::move(onBackgroundTap), QSizeF(width, height),
                  [topLeft] { return topLeft; }, backgroundColor);
}

void ItemOverlayDialog::showCenterOverlyDialog(EntryReceiver receiver, QWidget* view,
                                               QWidget* context, Callback onBackgroundTap,
                                               double height, double width) {
    OverlayLayer* layer = OverlayLayer::of(context);
    if (!layer) return;
    QPointer<QWidget> area = context;
    const bool hasArea = context != nullptr;
    QRect lastBox = layer->boxOf(context);
    Position centred = [=]() mutable {
        if (!hasArea) lastBox = layer->rect();
        else if (area) lastBox = layer->boxOf(area);
        return QPointF(lastBox.left() + (lastBox.width() - width) / 2,
                       lastBox.top() + (lastBox.height() - height) / 2);
    };
    const OverlayEntry entry = create(view, context, std::move(onBackgroundTap), QSizeF(width, height),
                                      centred, QColor::fromRgba(kCenterScrimColor));
    // Called before this method returns, and not at all when no layer was found.
    if (receiver) receiver(entry);
}

void ItemOverlayDialog::showItemOverlyDialog(EntryReceiver receiver, QWidget* view, QWidget* context,
                                             QWidget* anchor, Callback onBackgroundTap, double height,
                                             double width) {
    OverlayLayer* layer = OverlayLayer::of(context ? context : anchor);
    if (!layer) return;
    if (!anchor) qWarning("showItemOverlyDialog: no anchor on screen");
    QPointer<QWidget> mark = anchor;
    // Kept for when the anchor is destroyed while the pop-up is up. Without any anchor the box is
    // empty, and the pop-up stands at the left edge, one gap from the top.
    QRect lastAnchor = anchor ? layer->boxOf(anchor) : QRect();
    Position under = [=]() mutable {
        if (mark) lastAnchor = layer->boxOf(mark);
        // Dividing by 2.0 keeps the half pixel for toRect to round: left 50 and width 81 give
        // 90.5, then 91. Top plus height is used because QRect::bottom() is one less.
        return QPointF(lastAnchor.left() + lastAnchor.width() / 2.0,
                       lastAnchor.top() + lastAnchor.height() + kAnchorGap.scaled());
    };
    const OverlayEntry entry =
        create(view, context, std::move(onBackgroundTap), QSizeF(width, height), under, std::nullopt);
    if (receiver) receiver(entry);
}
