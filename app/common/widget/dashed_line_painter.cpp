#include "common/widget/dashed_line_painter.h"

#include <QPainter>
#include <algorithm>

namespace {

// A point inside the painted box that moves along the line's direction and
// never leaves the box.
class DashOffset {
public:
    DashOffset(QSizeF size, const DashedLinePainter& painter)
        : _size(size), _point(size.width() / 2, 0), _painter(&painter) {}

    QPointF point() const { return _point; }
    bool hasEnded() const { return _point.y() >= _size.height(); }
    DashOffset translated(double t) const {
        DashOffset moved = *this;
        moved._point = QPointF(std::min(_point.x(), _size.width()), std::min(_point.y() + t, _size.height()));
        return moved;
    }
    // From the start of one dash to the start of the next: the dash, the gap
    // and the two half caps that the stroke adds.
    DashOffset nextDash() const { return translated(_painter->dashLength + _painter->gapLength + _painter->strokeWidth); }
    DashOffset dashEnd() const { return translated(_painter->dashLength); }

private:
    QSizeF _size;
    QPointF _point;
    const DashedLinePainter* _painter;
};

}

QList<QLineF> DashedLinePainter::dashes(QSizeF size) const {
    QList<QLineF> out;
    if (size.isEmpty() || dashLength + gapLength + strokeWidth <= 0) return out;
    for (DashOffset at(size, *this); !at.hasEnded(); at = at.nextDash()) out.append(QLineF(at.point(), at.dashEnd().point()));
    return out;
}

void DashedLinePainter::paint(QPainter& painter, QSizeF size) const {
    painter.save();
    QPen pen(dashColor, strokeWidth);
    pen.setCapStyle(strokeCap);
    painter.setPen(pen);
    painter.drawLines(dashes(size));
    painter.restore();
}

bool DashedLinePainter::shouldRepaint(const DashedLinePainter& old) const {
    return dashColor != old.dashColor || gapLength != old.gapLength;
}
