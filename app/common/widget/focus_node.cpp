/*
 * A field and its focus handle talk through signals: requests on the handle move the real focus of
 * the editor, and focus changes repaint the field. Apart from that, an application-wide event
 * filter drops the focus of widgets being hidden.
 */
#include "common/widget/focus_node.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

// Does not let go of an earlier handle, so release() comes first when switching. The editor is
// looked up at each request, so it may be replaced meanwhile.
void FocusNodeHold::take(FocusNode* given, QWidget* field, std::function<QWidget*()> editor) {
    owned = given == nullptr;
    node = given ? given : new FocusNode(field);
    QObject::connect(node, &FocusNode::focusChanged, field, qOverload<>(&QWidget::update));
    QObject::connect(node, &FocusNode::focusRequested, field, [editor] {
        if (QWidget* e = editor()) e->setFocus(Qt::OtherFocusReason);
    });
    QObject::connect(node, &FocusNode::unfocusRequested, field, [editor] {
        if (QWidget* e = editor()) e->clearFocus();
    });
    if (QWidget* e = editor()) node->setHasFocus(e->hasFocus());
    field->update();
}

void FocusNodeHold::release(QWidget* field) {
    if (!node) return;
    // All three connections have the field as their context, so this one call cuts them and leaves
    // other listeners of a passed-in handle connected.
    node->disconnect(field);
    if (owned) delete node.data();
    node = nullptr;
    owned = false;
}

namespace {
class HiddenFocusFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The hide event comes before Qt moves the focus on.
        if (event->type() != QEvent::Hide || event->spontaneous() || !watched->isWidgetType()) return false;
        auto* hidden = static_cast<QWidget*>(watched);
        // A window that goes keeps its focus widget for when it comes back.
        if (hidden->isWindow() || !hidden->window()->isVisible()) return false;
        QWidget* focused = QApplication::focusWidget();
        if (focused && (focused == hidden || hidden->isAncestorOf(focused))) focused->clearFocus();
        return false;
    }
};
}  // namespace

void FocusGuard::install() {
    // Becomes null when the application deletes the filter, while repeated calls during its life
    // add nothing.
    static QPointer<HiddenFocusFilter> filter;
    if (filter || !qApp) return;
    filter = new HiddenFocusFilter(qApp);
    qApp->installEventFilter(filter);
}
