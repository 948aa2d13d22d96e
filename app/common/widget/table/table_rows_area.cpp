/*
 * Builds the parts of a table body: one-pixel separator lines, and a scroll area whose host widget
 * carries a column layout for the rows. The pointers returned in `TableRowsArea` own nothing; the
 * scroll area belongs to `parent` and the host to the scroll area.
 */
#include "common/widget/table/table_rows_area.h"

#include "common/page_looks.h"

#include <QScrollArea>
#include <QVBoxLayout>

QWidget* tableLine(Qt::Orientation orientation, QWidget* parent, int length) {
    auto* line = new QWidget(parent);
    // Without this the palette's Window colour would not be painted.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(PageLooks::kLine));
    line->setPalette(palette);
    // `length` counts for vertical lines only; a horizontal one takes its width from its layout.
    if (orientation == Qt::Horizontal) line->setFixedHeight(1);
    else line->setFixedSize(1, length);
    return line;
}

TableRowsArea makeTableRowsArea(const QString& objectName, QWidget* parent) {
    TableRowsArea area;
    area.scroll = new QScrollArea(parent);
    area.scroll->setObjectName(objectName);
    area.scroll->setFrameShape(QFrame::NoFrame);
    // The host follows the viewport's width, so rows stretch with the table.
    area.scroll->setWidgetResizable(true);
    area.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette white = area.scroll->palette();
    white.setColor(QPalette::Window, QColor::fromRgba(PageLooks::kCard.fill));
    area.scroll->setPalette(white);
    area.scroll->viewport()->setPalette(white);
    area.host = new QWidget(area.scroll);
    area.rows = new QVBoxLayout(area.host);
    area.rows->setContentsMargins(0, 0, 0, 0);
    area.rows->setSpacing(0);
    area.scroll->setWidget(area.host);
    return area;
}
