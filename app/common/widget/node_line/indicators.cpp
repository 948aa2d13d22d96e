/*
 * Wraps an optional child widget as a node's mark, taking its size from the child and filling the
 * background behind it. There is no layout: resizeEvent() stretches the child over the whole area.
 */
#include "common/widget/node_line/indicators.h"

#include <QPainter>

ContainerIndicator::ContainerIndicator(QWidget* child, QColor color, QWidget* parent)
    : QWidget(parent), _child(child), _color(color) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Reparenting makes the indicator the child's owner.
    if (_child) _child->setParent(this);
}

// A child's minimum size wins where it exceeds the hint: hint 10 x 10 with minimum 16 x 8 gives 16
// x 10.
QSize ContainerIndicator::sizeHint() const { return _child ? _child->sizeHint().expandedTo(_child->minimumSize()) : QSize(0, 0); }

void ContainerIndicator::paintEvent(QPaintEvent*) {
    if (_color.alpha() == 0) return;
    QPainter painter(this);
    painter.fillRect(rect(), _color);
}

void ContainerIndicator::resizeEvent(QResizeEvent*) {
    if (_child) _child->setGeometry(rect());
}

namespace Indicator {
ContainerIndicator* transparent(QWidget* parent) { return new ContainerIndicator(nullptr, Qt::transparent, parent); }
}
