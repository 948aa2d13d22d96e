/*
 * Wraps a control in a box with the table's side padding; the trailing stretch takes the spare
 * width, which keeps the control at the left.
 */
#include "pages/arrange_course/arrange_padded_cell.h"

#include "common/widget/table/table_looks.h"

#include <QHBoxLayout>
#include <QWidget>

QWidget* paddedCell(QWidget* content, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    const int padding = TableLooks::kCellPaddingX.px();
    layout->setContentsMargins(padding, 0, padding, 0);
    layout->setSpacing(0);
    layout->addWidget(content, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    return box;
}
