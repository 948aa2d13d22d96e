#pragma once
// A line of a table: its cells side by side, each as wide as its column's
// share of the line's width, so that a header and the rows under it line up
// at any width. A tap that no cell takes runs `onTap`.

#include "common/widget/tap_area.h"

#include <span>
#include <vector>

class ColumnsRow : public Tappable {
    Q_OBJECT
public:
    // `shares` are the columns' parts of the whole line, in any unit.
    explicit ColumnsRow(std::span<const int> shares, QWidget* parent = nullptr);

    // The column's share of the line's width (0..1).
    double shareOf(int column) const;
    // The cell becomes the line's child and fills its column.
    void setCell(int column, QWidget* cell);
    QWidget* cell(int column) const { return _cells.at(column); }
    // The column's box inside the line.
    QRect cellRect(int column) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::span<const int> _shares;
    int _total = 0;
    std::vector<QWidget*> _cells;
};
