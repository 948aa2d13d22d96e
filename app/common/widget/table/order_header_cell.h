#pragma once
// The header cell of a table's order column: its title and the order arrow,
// upright for newest first and upside down for oldest first. The owner
// gives the tap (the order flip) through `onTap` and draws the arrow from
// its order.

#include "common/widget/tap_area.h"

class QHBoxLayout;
class QLabel;
class OrderArrow;

class OrderHeaderCell : public TapArea {
    Q_OBJECT
public:
    explicit OrderHeaderCell(const QString& title, QWidget* parent = nullptr);

    void setFlipped(bool flipped);
    QLabel* title() const { return _title; }

private:
    void applySizes();

    QHBoxLayout* _layout = nullptr;
    QLabel* _title = nullptr;
    OrderArrow* _arrow = nullptr;
};
