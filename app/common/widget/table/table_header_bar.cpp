/*
 * Paints the header ground behind the column cells and keeps the bar's height in step with the
 * screen units. Derived bars fill their plain columns through `setTitleCells`.
 */
#include "common/widget/table/table_header_bar.h"

#include "common/page_looks.h"
#include "common/screen_util.h"
#include "common/widget/table/members_cell_text.h"
#include "common/widget/table/table_looks.h"

#include <QPainter>

TableHeaderBar::TableHeaderBar(std::span<const int> shares, QWidget* parent) : ColumnsRow(shares, parent) {
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &TableHeaderBar::applySizes);
}

void TableHeaderBar::applySizes() { setFixedHeight(TableLooks::kHeader.height.px()); }

void TableHeaderBar::setTitleCells(std::span<const char* const> titles, std::initializer_list<int> columns) {
    // The column number also indexes `titles`: columns 0 and 2 take titles 0 and 2, so each must
    // be below its size.
    for (int c : columns) setCell(c, new MembersCellText(QString::fromUtf8(titles[c]), TableLooks::kHeader.text, this));
}

void TableHeaderBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(PageLooks::kHeaderGround));
}
