#pragma once
// A thin grey dashed outline around a box: dashes of 2 every 3.5 along the
// rectangle, starting at its top-left corner and running clockwise; a dash
// that reaches a corner is drawn as a straight chord across it.

#include "common/app_colors.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QSizeF>
#include <QWidget>

class QPainter;

class DashedBorderPainter {
public:
    static constexpr double kDashLength = 2;
    static constexpr double kGapLength = 1.5;
    static constexpr double kStrokeWidth = 1;
    static constexpr QRgb kColor = AppColors::kFieldBorder;

    // The dashes for a box of `size`, in order along the path.
    static QList<QLineF> dashes(QSizeF size);
    // The point at distance `d` along the path, clamped to its end.
    static QPointF pointAt(QSizeF size, double d);
    void paint(QPainter& painter, QSizeF size) const;
};

// A box whose outline is the dashed border; its children sit inside it.
// With a corner radius the same dashes run around a rounded rectangle.
class DashedBorderFrame : public QWidget {
public:
    explicit DashedBorderFrame(QWidget* parent = nullptr);
    // Design units (r); 0, the default, keeps the square corners.
    void setCornerRadius(double radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double _radius = 0;
};
