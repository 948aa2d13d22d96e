#pragma once
// The pieces around the rows of the members and arrange-course tables: the
// thin grey line under the header and between row actions, and the white
// scroll area the rows are stacked in.

#include <QString>

class QScrollArea;
class QVBoxLayout;
class QWidget;

// Horizontal: 1 high, any width. Vertical: 1 wide and `length` high.
QWidget* tableLine(Qt::Orientation orientation, QWidget* parent, int length = 0);

struct TableRowsArea {
    QScrollArea* scroll = nullptr;
    QWidget* host = nullptr;     // the rows' parent
    QVBoxLayout* rows = nullptr;  // top to bottom, no gaps
};
// Scrolls vertically only, on the page card's white.
TableRowsArea makeTableRowsArea(const QString& objectName, QWidget* parent);
