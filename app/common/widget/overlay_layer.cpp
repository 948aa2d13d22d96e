#include "common/widget/overlay_layer.h"

#include "my_app.h"

#include <QApplication>
#include <QChildEvent>
#include <QEvent>
#include <QTimer>

namespace {
const char* const kLayerName = "OverlayLayer";
}

QWidget* OverlayLayer::windowFor(QWidget* context) {
    MyApp* app = MyApp::instance();
    if (app && (!context || context == app || app->isAncestorOf(context))) return app;
    return context ? context->window() : nullptr;
}

OverlayLayer* OverlayLayer::of(QWidget* context) {
    QWidget* window = windowFor(context);
    if (!window) return nullptr;
    if (auto* layer = window->findChild<OverlayLayer*>(QLatin1String(kLayerName), Qt::FindDirectChildrenOnly))
        return layer;
    return new OverlayLayer(window);
}

OverlayLayer::OverlayLayer(QWidget* window) : QWidget(window), _window(window) {
    setObjectName(QLatin1String(kLayerName));
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(window->rect());
    window->installEventFilter(this);
    hide();
}

OverlayEntry OverlayLayer::insert(OverlayEntryWidget* entry) {
    entry->setFocusBefore(QApplication::focusWidget());
    entry->setParent(this);
    entry->installEventFilter(this);
    entry->relayout();
    entry->show();
    entry->raise();
    // Any other entry goes under the toasts still shown: a confirmation
    // stays seen when its flow opens the next panel right away. A toast
    // goes on top of them all.
    if (!entry->staysOnTop()) {
        for (OverlayEntryWidget* shown : entries())
            if (shown != entry && shown->staysOnTop()) shown->raise();
    }
    setGeometry(_window->rect());
    updateMask();
    show();
    raise();
    // Layouts of the window may still be pending (a page built in the same
    // pass); measure again once they have run.
    scheduleRelayout();
    return OverlayEntry(entry);
}

QList<OverlayEntryWidget*> OverlayLayer::entries() const {
    QList<OverlayEntryWidget*> shown;
    for (QObject* child : children()) {
        auto* entry = qobject_cast<OverlayEntryWidget*>(child);
        if (entry && !entry->isRemoved()) shown.append(entry);
    }
    return shown;
}

QRect OverlayLayer::boxOf(const QWidget* widget) const {
    if (!widget) return rect();
    return QRect(mapFromGlobal(widget->mapToGlobal(QPoint(0, 0))), widget->size());
}

void OverlayLayer::relayoutEntries() {
    _relayoutPending = false;
    setGeometry(_window->rect());
    for (OverlayEntryWidget* entry : entries()) entry->relayout();
    updateMask();
}

void OverlayLayer::scheduleRelayout() {
    if (_relayoutPending) return;
    _relayoutPending = true;
    QTimer::singleShot(0, this, [this] {
        if (_relayoutPending) relayoutEntries();
    });
}

bool OverlayLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _window) {
        if (event->type() == QEvent::Resize) {
            setGeometry(_window->rect());
            relayoutEntries();
            scheduleRelayout();
        } else if (event->type() == QEvent::ChildAdded) {
            // A page added after the layer must stay beneath it.
            QTimer::singleShot(0, this, [this] { raise(); });
        }
    } else {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            updateMask();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OverlayLayer::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    if (event->removed()) updateMask();
}

void OverlayLayer::updateMask() {
    QRegion region;
    for (OverlayEntryWidget* entry : entries()) {
        if (entry->isVisibleTo(this)) region += entry->hitRegion().translated(entry->pos());
    }
    if (region.isEmpty()) {
        // An empty mask would mean "no mask": hide the layer instead.
        hide();
        return;
    }
    setMask(region);
    if (isHidden()) {
        show();
        raise();
    }
}
