#pragma once
// The vertical dashed line of the timeline's dashed connector. Each dash is
// `dashLength` long plus a square cap of half the stroke width at each end,
// so the visible space between two dashes is exactly `gapLength`. Gaps are
// left empty; no dash reaches past the box's lower edge.

#include <QColor>
#include <QLineF>
#include <QList>
#include <QSizeF>

class QPainter;

class DashedLinePainter {
public:
    enum class Axis { vertical };

    Axis direction = Axis::vertical;
    QColor dashColor;
    QColor gapColor = Qt::transparent;
    double dashLength = 1;
    double gapLength = 0;
    double strokeWidth = 2;
    Qt::PenCapStyle strokeCap = Qt::SquareCap;

    // The dashes for a box of `size`, top to bottom.
    QList<QLineF> dashes(QSizeF size) const;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const DashedLinePainter& old) const;
};
