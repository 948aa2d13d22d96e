#include "common/widget/dashed_border_painter.h"

#include "common/screen_util.h"

#include <QPainter>
#include <algorithm>

QPointF DashedBorderPainter::pointAt(QSizeF size, double d) {
    const double w = size.width();
    const double h = size.height();
    const double perimeter = 2 * (w + h);
    d = std::clamp(d, 0.0, perimeter);
    if (d <= w) return {d, 0};
    if (d <= w + h) return {w, d - w};
    if (d <= 2 * w + h) return {w - (d - w - h), h};
    return {0, h - (d - 2 * w - h)};
}

QList<QLineF> DashedBorderPainter::dashes(QSizeF size) {
    QList<QLineF> out;
    const double perimeter = 2 * (size.width() + size.height());
    const double step = kDashLength + kGapLength;
    // Counting steps keeps the dash starts exact multiples of the step.
    for (int i = 0; i * step < perimeter; ++i) {
        const double d = i * step;
        out.append(QLineF(pointAt(size, d), pointAt(size, d + kDashLength)));
    }
    return out;
}

void DashedBorderPainter::paint(QPainter& painter, QSizeF size) const {
    painter.save();
    QPen pen(QColor::fromRgba(kColor), kStrokeWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    // The stroke is centred on the path: inset it by half its width so the
    // right and bottom edges are not clipped away by the box.
    const double inset = kStrokeWidth / 2;
    painter.translate(inset, inset);
    painter.drawLines(dashes(size - QSizeF(kStrokeWidth, kStrokeWidth)));
    painter.restore();
}

DashedBorderFrame::DashedBorderFrame(QWidget* parent) : QWidget(parent) {}

void DashedBorderFrame::setCornerRadius(double radius) {
    _radius = radius;
    update();
}

void DashedBorderFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (_radius <= 0) {
        DashedBorderPainter().paint(painter, QSizeF(size()));
        return;
    }
    // Dash lengths of a pen pattern count in stroke widths; the stroke is 1.
    QPen pen(QColor::fromRgba(DashedBorderPainter::kColor), DashedBorderPainter::kStrokeWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern({DashedBorderPainter::kDashLength / DashedBorderPainter::kStrokeWidth,
                        DashedBorderPainter::kGapLength / DashedBorderPainter::kStrokeWidth});
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double inset = DashedBorderPainter::kStrokeWidth / 2;
    const double radius = su::r(_radius);
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
}
