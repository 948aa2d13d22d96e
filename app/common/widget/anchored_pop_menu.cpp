/*
 * Shows a box on the window's overlay layer, placed relative to an anchor widget. show() builds
 * the content, hands the layer a placement function and installs an application-wide event filter;
 * the layer's entry decides whether the menu counts as showing. The placement function turns
 * placeBox()'s result into a larger rectangle with room for the shadow. The filter watches for
 * presses outside the box and calls hide(), and it may outlive the box until the button of a
 * swallowed click is released.
 */
#include "common/widget/anchored_pop_menu.h"

#include "common/screen_util.h"
#include "common/widget/overlay_layer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// Rounded up so the outermost shadow layer is not cut off: at scale 1, spread 1 plus blur 6 gives
// 7 pixels on each side.
int shadowExtent() {
    return qCeil(AnchoredPopMenu::kShadowSpread.scaled() + AnchoredPopMenu::kShadowBlur.scaled());
}

// The white box with its shadow; the shadow ring around the box is painted
// but takes no input, so a press there counts as outside.
class PopMenuBox : public QWidget {
public:
    explicit PopMenuBox(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("AnchoredPopMenuBox"));
        auto* layout = new QVBoxLayout(this);
        layout->setSpacing(0);
        relayout();
        // The margins come from scaled lengths, so they must be set again when the units change;
        // otherwise the content would no longer line up with the painted box.
        connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &PopMenuBox::relayout);
    }

    QRect boxRect() const { return rect().marginsRemoved(margins()); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QRectF box = boxRect();
        // A menu with nothing to show draws nothing, not even its shadow.
        if (box.height() <= 0 || box.width() <= 0) return;
        const double radius = AnchoredPopMenu::kRadius.scaled();
        const double spread = AnchoredPopMenu::kShadowSpread.scaled();
        const double blur = AnchoredPopMenu::kShadowBlur.scaled();
        const QColor shadow = QColor::fromRgba(AnchoredPopMenu::kShadowColor);
        // The blur as stacked layers: full strength at the spread edge,
        // fading to nothing one blur width further out.
        const int steps = qMax(1, qCeil(blur));
        QColor layer = shadow;
        // Each layer carries an equal share of the alpha and the layers overlap. At scale 1 there
        // are six, growing the box by 7 down to 2 pixels, so the shadow is weakest outside, where
        // only the largest layer reaches.
        layer.setAlphaF(shadow.alphaF() / steps);
        painter.setBrush(layer);
        for (int i = steps; i >= 1; --i) {
            const double grow = spread + blur * i / steps;
            painter.drawRoundedRect(box.adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
        }
        painter.setBrush(QColor::fromRgba(AnchoredPopMenu::kBackground));
        painter.drawRoundedRect(box, radius, radius);
    }

private:
    QMargins margins() const {
        const int e = shadowExtent();
        return QMargins(e, e, e, e);
    }
    void relayout() {
        layout()->setContentsMargins(margins());
        update();
    }
};

}  // namespace

AnchoredPopMenu::AnchoredPopMenu(QWidget* anchor, ContentBuilder content, BoxSize boxSize, QObject* parent)
    : QObject(parent), _anchor(anchor), _buildContent(std::move(content)), _boxSize(std::move(boxSize)) {
    // A menu whose anchor is gone closes itself and emits closed() as usual.
    if (anchor) connect(anchor, &QObject::destroyed, this, &AnchoredPopMenu::hide);
}

AnchoredPopMenu::~AnchoredPopMenu() {
    // Cleans up without hide(), so destroying an open menu does not emit closed().
    qApp->removeEventFilter(this);
    _entry.remove();
}

// Centres the leading room and the box together under the anchor, then limits them to the window.
// With an anchor at 100, 80 wide, and a menu 120 wide without room, left is 100 + (80 - 120) / 2 =
// 80; in a window from 0 to 800 it may go no further right than 800 - 10 - 120 = 670.
QRect AnchoredPopMenu::placeBox(const QRect& window, const QRect& anchorBox) const {
    const QSize size = _boxSize ? _boxSize() : QSize();
    const int margin = kWindowMargin;
    const int room = _leadingRoom ? qMax(0, _leadingRoom()) : 0;
    const int menuWidth = room + size.width();
    int left = anchorBox.left() + (anchorBox.width() - menuWidth) / 2;
    if (_shift) left += _shift();
    left = qMin(left, window.right() + 1 - margin - menuWidth);
    // Applied after the right-hand limit, so a menu too wide for the window keeps its left margin
    // and runs over on the right.
    left = qMax(left, window.left() + margin);
    const int gap = _anchorGap.px();
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge itself,
    // here and for the top below.
    const bool above = _aboveInLowerHalf && anchorBox.bottom() + 1 > window.top() + window.height() / 2;
    const int top = above ? anchorBox.top() - gap - size.height() : anchorBox.bottom() + 1 + gap;
    return QRect(QPoint(left + room, top), size);
}

void AnchoredPopMenu::show() {
    if (isShowing() || !_anchor) return;
    OverlayLayer* layer = OverlayLayer::of(_anchor);
    if (!layer) return;

    auto* entry = new OverlayEntryWidget({});
    entry->setObjectName(QStringLiteral("AnchoredPopMenu"));
    auto* box = new PopMenuBox(entry);
    QWidget* content = _buildContent ? _buildContent() : nullptr;
    if (content) box->layout()->addWidget(content);
    _box = box;
    _content = content;

    QPointer<QWidget> anchor = _anchor;
    QPointer<OverlayEntryWidget> self = entry;
    // Remembered so that a placement after the anchor's destruction still uses its last known
    // position.
    QRect lastAnchor = layer->boxOf(anchor);
    entry->setPlacement([this, layer, anchor, self, box, lastAnchor]() mutable -> QRect {
        if (anchor) lastAnchor = layer->boxOf(anchor);
        const QRect boxRect = placeBox(layer->rect(), lastAnchor);
        const int e = shadowExtent();
        const QRect outer = boxRect.adjusted(-e, -e, e, e);
        // The hit region is in the entry's own coordinates, where the box starts at (e, e) because
        // the shadow ring lies around it.
        if (self) self->setHitRegion(QRegion(QRect(QPoint(e, e), boxRect.size())));
        box->setGeometry(QRect(QPoint(0, 0), outer.size()));
        return outer;
    });
    _entry = layer->insert(entry);
    // Installed on the application because an outside press may be aimed at any widget.
    qApp->installEventFilter(this);
    Q_EMIT opened();
}

void AnchoredPopMenu::hide() {
    // A swallowed click still needs the filter until its button is let go.
    if (!_swallowingClick) qApp->removeEventFilter(this);
    if (!isShowing()) return;
    _entry.remove();
    _content = nullptr;
    _box = nullptr;
    Q_EMIT closed();
}

void AnchoredPopMenu::relayout() {
    if (!isShowing()) return;
    // Through the layer, so that its input mask follows the new box.
    if (auto* layer = OverlayLayer::of(_anchor)) layer->relayoutEntries();
}

QRect AnchoredPopMenu::boxRect() const {
    if (!isShowing() || !_box) return {};
    auto* box = static_cast<PopMenuBox*>(_box.data());
    QWidget* window = OverlayLayer::windowFor(_anchor);
    const QRect inner = box->boxRect();
    return QRect(box->mapTo(window, inner.topLeft()), inner.size());
}

bool AnchoredPopMenu::closedByOutsidePressWithin(qint64 ms) const {
    return _outsideClose.isValid() && _outsideClose.elapsed() < ms;
}

bool AnchoredPopMenu::eventFilter(QObject* watched, QEvent* event) {
    if (_swallowingClick) {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            _swallowingClick = false;
            if (!isShowing()) qApp->removeEventFilter(this);
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            // While closed, the rest of the swallowed click is dropped. If the menu has been
            // opened again meanwhile, the event goes on to the ordinary outside check.
            if (!isShowing()) return true;
            break;
        default:
            break;
        }
    }
    if (event->type() == QEvent::MouseButtonPress && isShowing() && _box) {
        auto* press = static_cast<QMouseEvent*>(event);
        auto* box = static_cast<PopMenuBox*>(_box.data());
        const QRect inner = box->boxRect();
        // Compared in global coordinates, since the watched object can be any widget with its own
        // origin.
        const QRect global(box->mapToGlobal(inner.topLeft()), inner.size());
        const QPoint at = press->globalPosition().toPoint();
        const bool onAnchor = _anchorPressesInside && _anchor &&
                              QRect(_anchor->mapToGlobal(QPoint(0, 0)), _anchor->size()).contains(at);
        if (!global.contains(at) && !onAnchor) {
            _outsideClose.start();
            // Must be set before hide(), which reads it to decide whether the filter stays
            // installed for the coming release.
            _swallowingClick = _swallowOutsidePress;
            hide();
            if (_swallowingClick) return true;
        }
    }
    // Otherwise not consumed: the press goes on to whatever it was aimed at.
    return QObject::eventFilter(watched, event);
}
