/*
 * Lays out a fixed header above a scrolling column of rows, with an empty view that takes the
 * rows' place. The header and the rows go through the same line(), so their columns follow the
 * same parts. Each change to the row list ends in showEmpty(), which picks the view to show.
 */
#include "pages/members/dialog/information/record_table.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/divider_line.h"
#include "common/widget/no_data_widget.h"
#include "common/widget/elided_label.h"
#include "pages/members/dialog/information/record_scroll.h"
#include "pages/members/dialog/information/record_table_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace RecordTableStyle;

RecordTable::RecordTable(const QStringList& titles, QList<int> parts, QWidget* parent)
    : QWidget(parent), _parts(std::move(parts)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QList<QWidget*> cells;
    for (const QString& title : titles) {
        auto* l = new ElidedLabel(title);
        _titles.append(l);
        cells.append(l);
    }
    _header = line(cells, kHeaderHeight, this);
    // The cast holds because line() gives its box a QHBoxLayout.
    _headerRow = static_cast<QHBoxLayout*>(_header->layout());
    _header->setObjectName(QStringLiteral("tableHeader"));
    // A plain widget paints its palette's Window colour only with this flag on.
    _header->setAutoFillBackground(true);
    QPalette palette = _header->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(kHeaderGround));
    _header->setPalette(palette);
    outer->addWidget(_header);
    outer->addWidget(new LineHorizontal({.color = QColor::fromRgba(kDivider)}, this));

    _body = new QWidget;
    _column = new QVBoxLayout(_body);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    // This stretch stays the last item and pushes the rows to the top when they do not fill the
    // height.
    _column->addStretch(1);
    _scroll = record_scroll::make(_body, this);
    outer->addWidget(_scroll, 1);
    _empty = new NoDataWidget(this);
    _empty->label()->setText(kEmpty);
    outer->addWidget(_empty, 1);
    showEmpty();
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &RecordTable::applySizes);
}

// The rows are made anew by their page; the header stays.
void RecordTable::applySizes() {
    for (QLabel* title : _titles) StyleRes::make(kText, kTextSize.value, AppFonts::kMedium).applyTo(title);
    _header->setFixedHeight(kHeaderHeight.px());
    _headerRow->setContentsMargins(kIndent.px(), 0, 0, 0);
}

// The Ignored policy keeps a cell's content from affecting its width, so the parts alone decide:
// parts 3 and 1 share 400 free pixels as 300 and 100. A cell beyond the list of parts gets 1.
QWidget* RecordTable::line(const QList<QWidget*>& cells, design::H height, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setFixedHeight(height.px());
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(kIndent.px(), 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < cells.size(); ++i) {
        cells[i]->setParent(box);
        cells[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(cells[i], _parts.value(i, 1));
    }
    return box;
}

QWidget* RecordTable::addRow(const QList<QWidget*>& cells) {
    auto* row = new QWidget(_body);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(line(cells, kRowHeight, row));
    column->addWidget(new LineHorizontal({.color = QColor::fromRgba(kDivider)}, row));
    // Inserts before the closing stretch: with two rows the column counts 3 items, so the new row
    // goes to index 2.
    _column->insertWidget(_column->count() - 1, row);
    _rows.append(row);
    showEmpty();
    return row;
}

// Rows are deleted at once, which also takes them out of the column; pointers from addRow() or
// rows() are invalid afterwards.
void RecordTable::clearRows() {
    qDeleteAll(_rows);
    _rows.clear();
    showEmpty();
}

// Exactly one of the two is left unhidden, and it gets the space under the header.
void RecordTable::showEmpty() {
    _empty->setVisible(_rows.isEmpty());
    _scroll->setVisible(!_rows.isEmpty());
}
