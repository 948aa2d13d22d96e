/*
 * Implements a layer entry that takes its geometry from a placement callback and swallows the
 * mouse and wheel events it receives. Removal is one-way: once flagged, the entry ignores further
 * relayouts and removals while it waits for deletion.
 */
#include "common/widget/overlay_entry.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

OverlayEntryWidget::OverlayEntryWidget(Placement placement) : _placement(std::move(placement)) {
    setObjectName(QStringLiteral("OverlayEntry"));
}

void OverlayEntryWidget::setPlacement(Placement placement) {
    _placement = std::move(placement);
    relayout();
}

void OverlayEntryWidget::setHitRegion(const QRegion& region) { _hitRegion = region; }

QRegion OverlayEntryWidget::hitRegion() const {
    return _hitRegion.isEmpty() ? QRegion(rect()) : _hitRegion;
}

void OverlayEntryWidget::relayout() {
    if (_removed) return;
    if (_placement) setGeometry(_placement());
}

void OverlayEntryWidget::removeEntry() {
    if (_removed) return;
    _removed = true;
    // Must come before hide(), which would itself move the focus on.
    giveFocusBack();
    hide();
    deleteLater();
}

void OverlayEntryWidget::giveFocusBack() {
    QWidget* focused = QApplication::focusWidget();
    if (!focused || (focused != this && !isAncestorOf(focused))) return;
    // Null if that widget has been deleted since. One inside this entry is refused too, as it is
    // about to be hidden with it.
    QWidget* before = _focusBefore;
    if (before && before != this && !isAncestorOf(before) && before->isVisible() && before->isEnabled())
        before->setFocus(Qt::OtherFocusReason);
    else
        focused->clearFocus();
}

void OverlayEntryWidget::mousePressEvent(QMouseEvent* event) { event->accept(); }
void OverlayEntryWidget::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void OverlayEntryWidget::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void OverlayEntryWidget::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void OverlayEntryWidget::wheelEvent(QWheelEvent* event) { event->accept(); }
