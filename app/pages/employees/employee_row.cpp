/*
 * Builds one staff row from four text cells and a cell with the two links. Widths come from the
 * column weights alone, not from the texts, so rows line up with each other and with a title bar
 * that uses the same weights. The row copies out the texts it shows and moves the two callbacks
 * into its links; it does not follow later changes of the staff record.
 */
#include "pages/employees/employee_row.h"

#include "common/app_fonts.h"
#include "common/style_res.h"
#include "common/widget/divider_line.h"
#include "common/widget/tap_area.h"
#include "common/widget/underline_text.h"
#include "pages/employees/staff_style.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace StaffStyle;

namespace {
// The shared link label, made clickable: the whole cell of the link takes the tap.
Tappable* link(const QString& text, QWidget* parent) {
    auto* area = new TapArea(parent);
    area->setObjectName(text);
    area->setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new UnderlineText({.text = text, .isCenter = true}, area);
    // Lets the press pass through the label to the area, which is what carries onTap.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(label);
    return area;
}
}

// The vertical line borrows the horizontal line's default colour, so both kinds match.
QWidget* staffLine(Qt::Orientation orientation, QWidget* parent) {
    if (orientation == Qt::Horizontal) return new LineHorizontal({}, parent);
    return new LineVertical({.color = QColor::fromRgba(LineHorizontal::kDefaultColor), .height = kLinkDividerHeight.scaled()},
                            parent);
}

// Weights go by item index, so call this after the cells are added and with nothing else before
// them. Weights of 2 and 1 share 300 px as 200 and 100.
void applyColumnWeights(QHBoxLayout* layout) {
    for (int i = 0; i < int(kColumns.size()) && i < layout->count(); ++i) layout->setStretch(i, kColumns[i].weight);
}

EmployeeRow::EmployeeRow(const model::staff_model::Staff& staff, std::function<void()> onEdit,
                         std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent) {
    // Set only here, so a change of scale needs a new row.
    setFixedHeight(kRowHeight.px());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const QString& text : {staff.name, staff.mobile, staff.role, staff.createTime}) {
        // A cell takes its column's share of the row, whatever its text.
        QLabel* label = StyleRes::label(text, AppColors::kMainText, kTextSize.value, AppFonts::kRegular, this);
        label->setMinimumWidth(0);
        // Ignored drops the text's size hint; otherwise a long name would widen its column in this
        // row only.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setContentsMargins(kCellPadding.px(), 0, 0, 0);
        layout->addWidget(label);
    }
    auto* actions = new QWidget(this);
    actions->setMinimumWidth(0);
    actions->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(kCellPadding.px(), 0, 0, 0);
    actionRow->setSpacing(kLinkGap.px());
    _edit = link(QStringLiteral("编辑"), actions);
    _delete = link(QStringLiteral("删除"), actions);
    _edit->onTap = std::move(onEdit);
    _delete->onTap = std::move(onDelete);
    actionRow->addWidget(_edit);
    actionRow->addWidget(staffLine(Qt::Vertical, actions));
    actionRow->addWidget(_delete);
    // Keeps the links together at the left of their cell.
    actionRow->addStretch(1);
    layout->addWidget(actions);
    applyColumnWeights(layout);
}
