#pragma once
// The scrolling area of a record tab: no frame, no horizontal bar, and
// see-through, so the panel's white shows instead of the window's grey.

class QScrollArea;
class QWidget;

namespace record_scroll {
// The area takes `body` over.
QScrollArea* make(QWidget* body, QWidget* parent);
}
