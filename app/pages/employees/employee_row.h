#pragma once
// One row of the staff list: name, phone, role, entry time and the links
// "编辑" and "删除", over the columns' width weights.

#include "data/model/staff_model.h"

#include <QWidget>
#include <functional>

class Tappable;

class EmployeeRow : public QWidget {
    Q_OBJECT
public:
    EmployeeRow(const model::staff_model::Staff& staff, std::function<void()> onEdit,
                std::function<void()> onDelete, QWidget* parent = nullptr);

    Tappable* editLink() const { return _edit; }
    Tappable* deleteLink() const { return _delete; }

private:
    Tappable* _edit;
    Tappable* _delete;
};

// The shared divider line in its default grey: across its parent, or the
// short vertical one between the two links.
QWidget* staffLine(Qt::Orientation orientation, QWidget* parent);
// The columns' width weights, applied to a row layout of five cells.
void applyColumnWeights(class QHBoxLayout* layout);
