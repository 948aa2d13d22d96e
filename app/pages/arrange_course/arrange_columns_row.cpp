/*
 * Places the cells of one table line by column share. setCell and resizeEvent both take their
 * geometry from cellRect, so a new cell and a resized one follow the same sums.
 */
#include "pages/arrange_course/arrange_columns_row.h"

#include "common/screen_util.h"

#include <QHBoxLayout>

using namespace ArrangeCourseStyle;

double ArrangeColumnsRow::share(int column) { return double(kShares.at(column)) / kShareTotal; }

void ArrangeColumnsRow::setCell(int column, QWidget* cell) {
    // The line owns its cells, so the old one is deleted; pass a different widget, or null to
    // empty the column.
    delete _cells.at(column);
    _cells.at(column) = cell;
    if (!cell) return;
    cell->setParent(this);
    cell->setGeometry(cellRect(column));
    cell->show();
}

QRect ArrangeColumnsRow::cellRect(int column) const {
    int before = 0;
    for (int c = 0; c < column; ++c) before += kShares.at(c);
    // Both edges are rounded, not the width, so neighbours share an edge. Three equal shares of
    // 100 pixels end at 33, 67 and 100, without gap or overlap.
    const int left = qRound(double(width()) * before / kShareTotal);
    const int right = qRound(double(width()) * (before + kShares.at(column)) / kShareTotal);
    return QRect(left, 0, right - left, height());
}

void ArrangeColumnsRow::resizeEvent(QResizeEvent* event) {
    Tappable::resizeEvent(event);
    for (int c = 0; c < kColumnCount; ++c)
        if (_cells.at(c)) _cells.at(c)->setGeometry(cellRect(c));
}

QWidget* paddedCell(QWidget* content, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(su::wi(kCellPaddingX), 0, su::wi(kCellPaddingX), 0);
    layout->setSpacing(0);
    layout->addWidget(content, 0, Qt::AlignVCenter);
    // Takes the spare width, so the content stays at the left.
    layout->addStretch(1);
    return box;
}
