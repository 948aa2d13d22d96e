/*
 * Places the cells by running sums of the column shares, when a cell is set and again on each
 * resize.
 */
#include "pages/members/members_columns_row.h"

#include "pages/members/members_page_style.h"

using namespace MembersStyle;

double MembersColumnsRow::share(int column) { return double(kShares.at(column)) / kShareTotal; }

void MembersColumnsRow::setCell(int column, QWidget* cell) {
    // The row owns its cells: the earlier one is deleted at once, so the new cell must be a
    // different widget.
    delete _cells.at(column);
    _cells.at(column) = cell;
    if (!cell) return;
    cell->setParent(this);
    cell->setGeometry(cellRect(column));
    cell->show();
}

QRect MembersColumnsRow::cellRect(int column) const {
    int before = 0;
    for (int c = 0; c < column; ++c) before += kShares.at(c);
    const int left = qRound(double(width()) * before / kShareTotal);
    // Rounded from the same sum as the next column's left edge, so neighbours meet without a gap.
    // With a total of 10 and a width of 105, a share of 2 after 3 runs from 32 to 53.
    const int right = qRound(double(width()) * (before + kShares.at(column)) / kShareTotal);
    return QRect(left, 0, right - left, height());
}

void MembersColumnsRow::resizeEvent(QResizeEvent* event) {
    Tappable::resizeEvent(event);
    placeCells();
}

void MembersColumnsRow::placeCells() {
    for (int c = 0; c < int(_cells.size()); ++c)
        if (_cells.at(c)) _cells.at(c)->setGeometry(cellRect(c));
}
