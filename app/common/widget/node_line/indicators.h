#pragma once
// The indicator of a timeline node: the mark that the connectors meet at.

#include <QColor>
#include <QWidget>

class ContainerIndicator : public QWidget {
public:
    // Shows `child` (none: an empty mark of no size) on `color`.
    explicit ContainerIndicator(QWidget* child = nullptr, QColor color = Qt::transparent, QWidget* parent = nullptr);
    QWidget* child() const { return _child; }
    QColor color() const { return _color; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _child;
    QColor _color;
};

namespace Indicator {
// Draws nothing and takes no space.
ContainerIndicator* transparent(QWidget* parent = nullptr);
}
