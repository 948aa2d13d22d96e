/*
 * Works out a connector's look and draws its line. Colour and indents are looked up afresh
 * whenever they are needed, not stored, so a theme change needs no more than a repaint. lineBox()
 * narrows the widget to the strip the line may use; the dashed connector draws inside it, while
 * the transparent one inherits the sizing and paints nothing.
 */
#include "common/widget/node_line/connectors.h"

#include "common/widget/dashed_line_painter.h"
#include "common/widget/node_line/node_line_theme.h"

#include <QPainter>

QColor ThemedConnectorComponent::effectiveColor(const QWidget* context) const {
    if (color) return *color;
    if (auto themed = ConnectorTheme::of(context).color) return *themed;
    return NodeLineTheme::of(context).color;
}

// An indent named neither here nor in the connector theme is 0; the node-line theme is not asked,
// unlike for the colour.
double ThemedConnectorComponent::effectiveIndent(const QWidget* context) const {
    return indent.value_or(ConnectorTheme::of(context).indent.value_or(0));
}

double ThemedConnectorComponent::effectiveEndIndent(const QWidget* context) const {
    return endIndent.value_or(ConnectorTheme::of(context).endIndent.value_or(0));
}

// A 20 x 50 part with thickness 2, indent 4 and end indent 6 gives a 2 x 40 box at (9, 4). Indents
// that exceed the part give height 0 instead of a negative one, and the paint code then draws
// nothing.
QRectF ConnectorIndent::lineBox(QRectF part, double thickness, double indent, double endIndent) {
    const double height = std::max(0.0, part.height() - indent - endIndent);
    return QRectF(part.center().x() - thickness / 2, part.top() + indent, thickness, height);
}

ConnectorWidget::ConnectorWidget(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // The signal carries the root of the changed theme, and connectors it does not affect skip the
    // repaint.
    connect(&NodeLineThemeNotifier::instance(), &NodeLineThemeNotifier::changed, this, [this](QWidget* root) {
        if (NodeLineThemeNotifier::affects(root, this)) update();
    });
}

QRectF ConnectorWidget::lineBox() const {
    return ConnectorIndent::lineBox(QRectF(rect()), kThickness, effectiveIndent(this), effectiveEndIndent(this));
}

// No height is asked for: the expanding policy and the node's stretch weights supply it.
QSize ConnectorWidget::sizeHint() const { return QSize(qCeil(kThickness), 0); }
QSize ConnectorWidget::minimumSizeHint() const { return sizeHint(); }

DashedLineConnector::DashedLineConnector(const Args& args, QWidget* parent)
    : ConnectorWidget(parent), dash(args.dash), gap(args.gap) {
    color = args.color;
    indent = args.indent;
    endIndent = args.endIndent;
}

void DashedLineConnector::paintEvent(QPaintEvent*) {
    const QRectF box = lineBox();
    if (box.isEmpty()) return;
    DashedLinePainter line;
    line.direction = DashedLinePainter::Axis::vertical;
    line.dashColor = effectiveColor(this);
    line.gapColor = Qt::transparent;
    line.dashLength = dash;
    line.gapLength = gap;
    line.strokeWidth = kThickness;
    line.strokeCap = Qt::SquareCap;
    QPainter painter(this);
    // The line painter is given only a size, so the origin is moved to the line's top left.
    painter.translate(box.topLeft());
    // Square caps reach half the stroke width, here 1 px, past a dash's ends, and the clip keeps
    // them out of the indents. It is in moved coordinates, hence the negative left: a box at x = 9
    // in a 20 px widget is clipped from -9 to 11, the full width.
    painter.setClipRect(QRectF(QPointF(-box.left(), 0), QSizeF(width(), box.height())));
    line.paint(painter, box.size());
}

TransparentConnector::TransparentConnector(std::optional<double> indent_, std::optional<double> endIndent_, QWidget* parent)
    : ConnectorWidget(parent) {
    indent = indent_;
    endIndent = endIndent_;
}
