#pragma once
// One layer above the pages. The entry's widget is a child of the window's
// overlay layer; whoever inserted it owns the handle and removes it. The
// handle is a plain value: copies name the same entry, and removing an
// entry that is already gone does nothing.

#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <functional>

class OverlayLayer;

class OverlayEntryWidget : public QWidget {
    Q_OBJECT
public:
    // Where the entry sits, in layer coordinates; asked again whenever the
    // layer or the measured boxes change.
    using Placement = std::function<QRect()>;

    explicit OverlayEntryWidget(Placement placement);

    void setPlacement(Placement placement);
    // Part of the entry's rectangle that takes input, relative to the entry
    // (empty = all of it).
    void setHitRegion(const QRegion& region);
    QRegion hitRegion() const;
    void relayout();
    bool isRemoved() const { return _removed; }
    // Hides the entry and deletes it later. When it holds the keyboard, the
    // focus goes back to the widget that held it as the entry was inserted,
    // if that one is still shown and enabled, else nowhere: left to Qt, it
    // would go on to the next field of the window, which then acts on it.
    void removeEntry();
    // The widget holding the focus as the entry goes on the layer.
    void setFocusBefore(QWidget* widget) { _focusBefore = widget; }
    // A toast's entry: for its whole time it stays above every entry
    // inserted after it (those go under it, the toasts among them in the
    // order they came).
    void setStaysOnTop(bool onTop) { _staysOnTop = onTop; }
    bool staysOnTop() const { return _staysOnTop; }

protected:
    // Nothing under an entry is reached through it.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void giveFocusBack();

    Placement _placement;
    QPointer<QWidget> _focusBefore;
    QRegion _hitRegion;
    bool _removed = false;
    bool _staysOnTop = false;
};

class OverlayEntry {
public:
    OverlayEntry() = default;
    explicit OverlayEntry(OverlayEntryWidget* widget) : _widget(widget) {}

    // Still shown: inserted and not yet removed.
    bool mounted() const { return _widget && !_widget->isRemoved(); }
    // Takes the entry off the layer; its widgets are deleted once control
    // returns to the event loop, so it may be called from their own handlers.
    void remove() const {
        if (mounted()) _widget->removeEntry();
    }
    OverlayEntryWidget* widget() const { return _widget; }
    bool isNull() const { return _widget.isNull(); }
    bool operator==(const OverlayEntry& other) const { return _widget == other._widget; }

private:
    QPointer<OverlayEntryWidget> _widget;
};
