#include "common/widget/focus_node.h"

#include <QWidget>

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
    node->disconnect(field);
    if (owned) delete node.data();
    node = nullptr;
    owned = false;
}
