#pragma once
// The header bar of the members and arrange-course tables: the columns on
// the header ground, the header's height at the current screen units, and
// the plain title cells.

#include "common/widget/columns_row.h"

#include <initializer_list>

class TableHeaderBar : public ColumnsRow {
    Q_OBJECT
public:
    TableHeaderBar(std::span<const int> shares, QWidget* parent = nullptr);

protected:
    // The title cell of each column in `columns`, from `titles`.
    void setTitleCells(std::span<const char* const> titles, std::initializer_list<int> columns);
    void paintEvent(QPaintEvent* event) override;

private:
    void applySizes();
};
