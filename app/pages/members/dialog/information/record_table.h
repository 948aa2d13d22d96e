#pragma once
// A tab's table: a grey header band with the column titles, then one row
// per record, each followed by a divider; the columns share the width in
// fixed parts, the first indented. With no rows the empty image and
// "暂无信息" fill the space instead.

#include "common/design_units.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class NoDataWidget;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

class RecordTable : public QWidget {
    Q_OBJECT
public:
    RecordTable(const QStringList& titles, QList<int> parts, QWidget* parent = nullptr);

    // Cells in column order; the table takes them over.
    QWidget* addRow(const QList<QWidget*>& cells);
    void clearRows();
    QList<QWidget*> rows() const { return _rows; }
    QWidget* header() const { return _header; }
    NoDataWidget* emptyView() const { return _empty; }

private:
    void applySizes();
    QWidget* line(const QList<QWidget*>& cells, design::H height, QWidget* parent);
    void showEmpty();

    QList<int> _parts;
    QWidget* _header = nullptr;
    QHBoxLayout* _headerRow = nullptr;
    QList<QLabel*> _titles;
    QScrollArea* _scroll = nullptr;
    QWidget* _body = nullptr;
    QVBoxLayout* _column = nullptr;
    NoDataWidget* _empty = nullptr;
    QList<QWidget*> _rows;
};
