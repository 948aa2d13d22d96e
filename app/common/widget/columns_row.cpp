/*
 * Divides the line's width among its cells by integer shares, placing a cell when it is set and
 * all cells again on each resize.
 */
#include "common/widget/columns_row.h"

#include <numeric>

// The span is kept and its numbers are not copied, so the array behind `shares` must outlive the
// line.
ColumnsRow::ColumnsRow(std::span<const int> shares, QWidget* parent)
    : Tappable(parent), _shares(shares), _total(std::accumulate(shares.begin(), shares.end(), 0)),
      _cells(shares.size(), nullptr) {}

double ColumnsRow::shareOf(int column) const { return _total ? double(_shares[column]) / _total : 0; }

void ColumnsRow::setCell(int column, QWidget* cell) {
    delete _cells.at(column);
    _cells.at(column) = cell;
    if (!cell) return;
    cell->setParent(this);
    cell->setGeometry(cellRect(column));
    cell->show();
}

QRect ColumnsRow::cellRect(int column) const {
    if (!_total) return {};
    const int before = std::accumulate(_shares.begin(), _shares.begin() + column, 0);
    // Both edges are rounded from running sums, so neighbours meet without gap or overlap: shares
    // 1, 1, 1 at width 100 give edges 0, 33, 67, 100.
    const int left = qRound(double(width()) * before / _total);
    const int right = qRound(double(width()) * (before + _shares[column]) / _total);
    return QRect(left, 0, right - left, height());
}

void ColumnsRow::resizeEvent(QResizeEvent* event) {
    Tappable::resizeEvent(event);
    for (int c = 0; c < int(_cells.size()); ++c)
        if (_cells.at(c)) _cells.at(c)->setGeometry(cellRect(c));
}
