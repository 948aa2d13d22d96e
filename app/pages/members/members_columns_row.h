#pragma once
// A row of the members table: the eleven column cells placed side by side,
// each as wide as its share of the row's width, so that the header and the
// member rows line up at any window width. A tap anywhere on the row that no
// cell takes itself runs `onTap`.

#include "common/widget/tap_area.h"

#include <array>

class MembersColumnsRow : public Tappable {
    Q_OBJECT
public:
    using Tappable::Tappable;

    // The column's share of the row's width (0..1).
    static double share(int column);
    // The cell becomes the row's child and fills its column.
    void setCell(int column, QWidget* cell);
    QWidget* cell(int column) const { return _cells.at(column); }
    // The column's box inside the row.
    QRect cellRect(int column) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCells();
    std::array<QWidget*, 11> _cells{};
};
