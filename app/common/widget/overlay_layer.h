#pragma once
// The one overlay layer of a window: a transparent child laid over the whole
// window (the root view when the context lies inside it, else the context's
// top-level widget), holding the overlay entries bottom to top, the
// toasts' above all others. Only the entries take input; the rest of the
// window is reached through the layer. The layer follows resizes of its
// window and places its entries again.

#include "common/widget/overlay_entry.h"

#include <QList>
#include <QWidget>

class OverlayLayer : public QWidget {
    Q_OBJECT
public:
    // The layer of the window holding `context`, made on first use.
    static OverlayLayer* of(QWidget* context);
    // The window widget whose coordinates the overlays use.
    static QWidget* windowFor(QWidget* context);

    // Puts the entry on top, under the entries that stay on top (toasts),
    // and shows it.
    OverlayEntry insert(OverlayEntryWidget* entry);
    // Entries still shown, bottom to top.
    QList<OverlayEntryWidget*> entries() const;
    // The box of `widget` in layer (window) coordinates.
    QRect boxOf(const QWidget* widget) const;
    // Places every entry again.
    void relayoutEntries();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    explicit OverlayLayer(QWidget* window);
    void updateMask();
    void scheduleRelayout();

    QWidget* _window;
    bool _relayoutPending = false;
};
