#include "common/widget/opening.h"

#include <QEvent>
#include <QWidget>

Opening::Opening(QObject* parent) : QObject(parent) {}

void Opening::own(const OverlayEntry& entry) {
    _entry = entry;
    _owns = true;
    if (!entry.mounted()) return end();
    // The entry's widget is deleted once removed; nothing of the opening is
    // left to answer to then.
    connect(entry.widget(), &QObject::destroyed, this, &Opening::end);
}

bool Opening::isOpen() const { return !_ended && (!_owns || _entry.mounted()); }

Opening* Opening::whileShown(QWidget* widget) {
    auto* opening = new Opening(widget);
    if (widget && widget->isVisible()) widget->installEventFilter(opening);
    else opening->end();
    return opening;
}

bool Opening::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Hide && !event->spontaneous()) end();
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
    // An opening made within this one (a wait of a flow) ends with it.
    for (Opening* within : findChildren<Opening*>(Qt::FindDirectChildrenOnly)) within->end();
    emit ended();
    deleteLater();
}
