#pragma once
// A cell of the arrange-course table that holds a control (tick box, link)
// rather than text.

class QWidget;

// A widget holding `content` at the cell's left padding, centred vertically.
QWidget* paddedCell(QWidget* content, QWidget* parent);
