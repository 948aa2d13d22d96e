#include "common/widget/opening.h"

#include <QEvent>
#include <QWidget>

namespace {
QPointer<OpeningKeeper>& keeperInUse() {
    static QPointer<OpeningKeeper> keeper;
    return keeper;
}
}

OpeningKeeper::OpeningKeeper() { keeperInUse() = this; }

OpeningKeeper::~OpeningKeeper() {
    if (keeperInUse() == this) keeperInUse() = nullptr;
}

OpeningKeeper* OpeningKeeper::current() { return keeperInUse(); }

Opening::Opening(QObject* parent, Opening* within) : QObject(parent), _within(within) {
    // Its parent going ends it; while a window's session runs, that session
    // keeps it from then on, so that its late part still runs. Emitted before
    // the parent deletes its children, so it leaves them in time.
    if (parent)
        connect(parent, &QObject::destroyed, this, [this] {
            end();
            // Nothing can call back to it any more: it goes with its parent.
            if (_held == 0) return;
            if (OpeningKeeper* keeper = OpeningKeeper::current()) setParent(keeper);
        });
    if (!within) return;
    if (!within->isOpen()) {
        _ended = true;
        return;
    }
    connect(within, &Opening::ended, this, &Opening::end);
}

std::shared_ptr<void> Opening::hold(Opening* opening) {
    if (!opening) return nullptr;
    ++opening->_held;
    return std::shared_ptr<void>(nullptr, [guard = QPointer<Opening>(opening)](void*) {
        if (guard) guard->release();
    });
}

void Opening::release() {
    // Kept by the window's session only for a reply still to come.
    if (--_held == 0 && _ended && qobject_cast<OpeningKeeper*>(parent())) deleteLater();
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
