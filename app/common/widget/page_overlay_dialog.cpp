/*
 * Nests the dialog in a blocker, the blocker in a scrim and the scrim in an overlay entry, then
 * inserts that entry into the layer of the context's window. The layer places the entry through a
 * callback set here. The tap action is attached last because it needs the handle that insertion
 * returns.
 */
#include "common/widget/page_overlay_dialog.h"

#include "common/screen_util.h"
#include "common/widget/overlay_layer.h"
#include "common/widget/tap_area.h"

#include <QGridLayout>
#include <QPointer>
#include <QVBoxLayout>

OverlayEntry PageOverlayDialog::obtainOverlayDialog(QWidget* dialog, QWidget* context,
                                                    PageOverlayOptions options) {
    OverlayLayer* layer = OverlayLayer::of(context);
    if (!layer) return {};
    if (!context) qWarning("obtainOverlayDialog: no page area given; covering the window");

    // Measured again on every relayout while the page is there; a page that
    // is gone leaves the entry where it was last placed.
    QPointer<QWidget> area = context;
    auto* entry = new OverlayEntryWidget({});
    entry->setStaysOnTop(options.staysOnTop);
    QPointer<OverlayEntryWidget> self = entry;
    entry->setPlacement([layer, area, self]() -> QRect {
        if (area) return layer->boxOf(area);
        return self ? self->geometry() : layer->rect();
    });

    auto* scrim = new TapArea(entry);
    scrim->setObjectName(QStringLiteral("PageOverlayScrim"));
    scrim->setFill(QColor::fromRgba(kScrimColor), [] { return kScrimRadius.scaled(); });
    auto* entryLayout = new QVBoxLayout(entry);
    entryLayout->setContentsMargins(0, 0, 0, 0);
    entryLayout->addWidget(scrim);

    auto* blocker = new TapBlocker(dialog);
    auto* scrimLayout = new QGridLayout(scrim);
    scrimLayout->setContentsMargins(0, 0, 0, 0);
    // With an alignment the blocker keeps to its size hint instead of filling the cell, leaving
    // the rest of the scrim open to taps.
    scrimLayout->addWidget(blocker, 0, 0, options.alignment);

    // Inserting places, orders and shows the entry at once, so its placement, staysOnTop and
    // content are set before this.
    const OverlayEntry handle = layer->insert(entry);
    scrim->onTap = [handle, options] {
        // With dismissal off, onBackgroundClick is not called either.
        if (!options.isAllowBackgroundClickDismiss) return;
        handle.remove();
        if (options.onBackgroundClick) options.onBackgroundClick();
    };
    return handle;
}
