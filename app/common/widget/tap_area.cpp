/*
 * Turns mouse presses and releases into taps, and provides a filled tap surface and a wrapper that
 * absorbs presses. The press handler records whether the press counts, and the release handler
 * decides on that flag, so a tap needs both events in that order.
 */
#include "common/widget/tap_area.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

void Tappable::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // Every press sets the flag anew, so a right press after a left one cancels the pending tap.
    _pressed = event->button() == Qt::LeftButton && tapRect().contains(event->position().toPoint());
}

void Tappable::mouseDoubleClickEvent(QMouseEvent* event) {
    // A second press of a double click is a tap of its own.
    mousePressEvent(event);
}

void Tappable::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const bool tap = _pressed && event->button() == Qt::LeftButton &&
                     tapRect().contains(event->position().toPoint());
    // Cleared before the handlers run, since they may remove this widget.
    _pressed = false;
    if (!tap) return;
    // The handler may remove this widget; keep the callback alive meanwhile.
    const std::function<void()> handler = onTap;
    // Slots of the signal run before onTap's copy, so replacing onTap in a slot affects only the
    // next tap.
    Q_EMIT tapped();
    if (handler) handler();
}

TapArea::TapArea(QWidget* parent) : Tappable(parent) {}

void TapArea::setFill(QColor color, std::function<double()> radius) {
    _color = color;
    _radius = std::move(radius);
    update();
}

void TapArea::paintEvent(QPaintEvent*) {
    if (_color.alpha() == 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_color);
    const double radius = _radius ? _radius() : 0.0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

TapBlocker::TapBlocker(QWidget* content, QWidget* parent) : QWidget(parent), _content(content) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content);
}

// Accepting the event stops Qt from passing it to the parent widget.
void TapBlocker::mousePressEvent(QMouseEvent* event) { event->accept(); }
void TapBlocker::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void TapBlocker::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
