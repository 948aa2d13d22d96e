#include "common/widget/opening.h"

#include <QEvent>
#include <QWidget>

Opening::Opening(QObject* parent, Opening* within) : QObject(parent), _within(within) {
    if (!within) return;
    if (!within->isOpen()) {
        _ended = true;
        return;
    }
    connect(within, &Opening::ended, this, &Opening::end);
}

void Opening::own(const OverlayEntry& entry) {
    _entry = entry;
    _owns = true;
    if (!entry.mounted()) return end();
    // The entry's widget is deleted once removed; nothing of the opening is
    // left to answer to then.
    connect(entry.widget(), &QObject::destroyed, this, &Opening::end);
}

bool Opening::isOpen() const { return !_ended && (!_owns || _entry.mounted()); }

bool Opening::isWithin(const Opening* outer) const {
    for (const Opening* o = this; o; o = o->_within)
        if (o == outer) return true;
    return false;
}

Opening* Opening::whileShown(QWidget* widget, Opening* within, QObject* parent) {
    auto* opening = new Opening(parent ? parent : widget, within);
    if (widget && widget->isVisible()) {
        opening->_shownWidget = widget;
        widget->installEventFilter(opening);
        // A widget deleted while shown is not always hidden first.
        if (parent && parent != widget) connect(widget, &QObject::destroyed, opening, &Opening::end);
    } else {
        opening->end();
    }
    return opening;
}

bool Opening::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _shownWidget && event->type() == QEvent::Hide && !event->spontaneous()) end();
    return QObject::eventFilter(watched, event);
}

void Opening::close() {
    const OverlayEntry entry = _entry;
    end();
    entry.remove();
}

void Opening::end() {
    if (_ended) return;
    _ended = true;
    if (_shownWidget) _shownWidget->removeEventFilter(this);
    emit ended();
}
