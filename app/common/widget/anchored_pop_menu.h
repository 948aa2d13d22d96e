#pragma once
// A pop-up menu hanging under an anchor widget, on the window's overlay
// layer: centred under the anchor, a gap below it, moved sideways to stay
// inside the window less a margin. White box with rounded corners and a
// soft shadow; no arrow, no dimming. A press anywhere outside the box closes
// it and still reaches whatever lies under it, unless the menu is told to
// swallow it. The content is made afresh on each opening; its owner sizes
// the box.

#include "common/design_units.h"
#include "common/widget/overlay_entry.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <functional>

class AnchoredPopMenu : public QObject {
    Q_OBJECT
public:
    static constexpr design::R kRadius{4};
    static constexpr QRgb kBackground = 0xFFFFFFFF;
    static constexpr QRgb kShadowColor = 0x16000000;
    static constexpr design::W kShadowSpread{1};
    static constexpr design::W kShadowBlur{6};
    static constexpr design::H kAnchorGap{5};
    static constexpr int kWindowMargin = 10;       // logical pixels

    using ContentBuilder = std::function<QWidget*()>;
    // The box's size in logical pixels, asked whenever the menu is placed.
    using BoxSize = std::function<QSize()>;

    AnchoredPopMenu(QWidget* anchor, ContentBuilder content, BoxSize boxSize, QObject* parent = nullptr);
    ~AnchoredPopMenu() override;

    // A field that opens and closes its menu by its own rules on presses on
    // itself sets this, so that such a press does not close the menu first.
    void setAnchorPressesInside(bool inside) { _anchorPressesInside = inside; }
    // A menu whose outside press must only close it (a form under it would
    // otherwise lose its entries to a tap on its scrim) takes that press and
    // the rest of its click, so nothing under the press sees it.
    void setSwallowsOutsidePress(bool swallow) { _swallowOutsidePress = swallow; }
    // Free room, in logical pixels, on the box's left that is centred on the
    // anchor together with the box but draws and takes nothing.
    void setLeadingRoom(std::function<int()> room) { _leadingRoom = std::move(room); }
    // Gap between anchor and box, in design pixels of the height.
    void setAnchorGap(double gap) { _anchorGap = design::H{gap}; }
    // Opens above the anchor when the anchor's bottom edge lies in the lower
    // half of the window.
    void setOpensAboveInLowerHalf(bool above) { _aboveInLowerHalf = above; }
    // Moves the centred box sideways by this many logical pixels.
    void setHorizontalShift(std::function<int()> shift) { _shift = std::move(shift); }

    void show();
    void hide();
    bool isShowing() const { return _entry.mounted(); }
    // Places the box again (after its size changed).
    void relayout();

    // The content shown now, or null while closed.
    QWidget* content() const { return _content; }
    // The white box in window coordinates; empty while closed.
    QRect boxRect() const;
    // True while less than `ms` milliseconds have passed since a press
    // outside the box closed it.
    bool closedByOutsidePressWithin(qint64 ms) const;

Q_SIGNALS:
    void opened();
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect placeBox(const QRect& window, const QRect& anchorBox) const;

    QPointer<QWidget> _anchor;
    ContentBuilder _buildContent;
    BoxSize _boxSize;
    OverlayEntry _entry;
    QPointer<QWidget> _box;
    QPointer<QWidget> _content;
    QElapsedTimer _outsideClose;
    bool _anchorPressesInside = false;
    bool _swallowOutsidePress = false;
    // An outside press was swallowed; its release and double click follow.
    bool _swallowingClick = false;
    std::function<int()> _leadingRoom;
    design::H _anchorGap = kAnchorGap;
    bool _aboveInLowerHalf = false;
    std::function<int()> _shift;
};
