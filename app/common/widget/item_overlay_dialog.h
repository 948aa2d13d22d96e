#pragma once
// A pop-up of fixed size at a window position, above a region that covers
// the context's box. A tap on the region only calls the caller's callback;
// the caller removes the entry (there, or when its own flow ends). The
// instance holds nothing: make one per use.

#include "common/design_units.h"
#include "common/widget/overlay_entry.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

class ItemOverlayDialog {
public:
    using EntryReceiver = std::function<void(OverlayEntry)>;
    using Callback = std::function<void()>;

    static constexpr QRgb kCenterScrimColor = 0x40000000;
    static constexpr design::R kRegionRadius{15};
    static constexpr design::H kAnchorGap{4};  // between anchor and pop-up

    // The pop-up's top-left at window point (left, top). Without a context
    // the region covers the whole window.
    OverlayEntry createOverlayDialog(QWidget* view, QWidget* context, Callback onBackgroundTap,
                                     double height, double left, double top, double width,
                                     std::optional<QColor> backgroundColor = std::nullopt);
    // Centred in the context's box over a dimmed region.
    void showCenterOverlyDialog(EntryReceiver receiver, QWidget* view, QWidget* context,
                                Callback onBackgroundTap, double height, double width);
    // Hanging under `anchor`: left edge at the anchor's horizontal middle,
    // top 4 h below its bottom edge, over a transparent region.
    void showItemOverlyDialog(EntryReceiver receiver, QWidget* view, QWidget* context,
                              QWidget* anchor, Callback onBackgroundTap, double height,
                              double width);

private:
    using Position = std::function<QPointF()>;
    OverlayEntry create(QWidget* view, QWidget* context, Callback onBackgroundTap, QSizeF size,
                        Position position, std::optional<QColor> backgroundColor);
};
