/*
 * Fills the bar with plain titles, four filter menus and the order toggle. Choosing a filter
 * option writes its row number into the controller, goes back to the first page and reloads. The
 * order arrow follows a subscription, but the filters do not: refresh() has to be called after the
 * lists or choices change, and it hands each filter a full new set of arguments.
 */
#include "pages/members/members_table_header.h"

#include "pages/members/members_controller.h"
#include "pages/members/members_page_style.h"
#include "common/widget/table/members_filter_pop.h"
#include "common/widget/table/order_header_cell.h"

using namespace MembersStyle;

namespace {

// The filter columns in order, with what each reads and sets.
struct FilterColumn {
    int column;
    // Pointers to members let one loop and one callback serve all four filters.
    int MembersController::*index;
    QString (MembersController::*shown)() const;
};
// Entry i belongs to _filters[i], so this table and that array must keep the same length. A column
// added here also needs its case in itemsOf(), or its menu stays empty.
const std::array<FilterColumn, 4> kFilterColumns{{
    {kGrade, &MembersController::gradeIndex, &MembersController::getGradesName},
    {kSupervisor, &MembersController::staffIndex, &MembersController::getStaffsName},
    {kIntent, &MembersController::intendIndex, &MembersController::getIntendsName},
    {kSource, &MembersController::sourceIndex, &MembersController::getSourcesName},
}};

// The names of one option list of the last list reply ("--" for an entry
// without one).
template <class T>
QStringList namesOf(const std::optional<model::List<T>>& list) {
    QStringList names;
    if (!list) return names;
    // An entry without a name still takes a place, because the row chosen in the menu is stored as
    // the index. Skipping it would shift all later rows by one.
    for (const auto& entry : *list) names.append(entry && entry->name ? *entry->name : QStringLiteral("--"));
    return names;
}

QStringList itemsOf(const MembersController* c, int column) {
    const auto& data = c->membersData();
    if (!data) return {};
    switch (column) {
    case kGrade: return namesOf(data->grades);
    case kSupervisor: return namesOf(data->staffs);
    case kIntent: return namesOf(data->intends);
    case kSource: return namesOf(data->sources);
    default: return {};
    }
}

}  // namespace

MembersTableHeader::MembersTableHeader(MembersController* controller, QWidget* parent)
    : TableHeaderBar(kShares, parent), _controller(controller) {
    setObjectName(QStringLiteral("MembersTableHeader"));
    // Six plain titles here, four filters and the order cell below make up the eleven columns.
    setTitleCells(kTitles, {kName, kPhone, kRecord, kState, kTimePoint, kActions});
    for (std::size_t i = 0; i < kFilterColumns.size(); ++i) {
        const FilterColumn& f = kFilterColumns.at(i);
        // The filter is the whole cell: its menu hangs from the cell's left edge.
        _filters.at(i) = new MembersFilterPop({}, this);
        setCell(f.column, _filters.at(i));
    }
    _order = new OrderHeaderCell(QString::fromUtf8(kTitles.at(kActivity)), this);
    _order->onTap = [this] {
        if (_controller) _controller->toggleOrder();
    };
    setCell(kActivity, _order);
    // Comes last, since it draws into the filters and the order cell.
    setController(controller);
}

// Without a controller the arrow is drawn upright and the filters keep the arguments they had.
void MembersTableHeader::setController(MembersController* controller) {
    _controller = controller;
    if (_controller) {
        _controller->orderDesc.subscribe(this, [this] { drawOrder(); });
    }
    drawOrder();
    refresh();
}

QWidget* MembersTableHeader::orderCell() const { return _order; }

bool MembersTableHeader::orderArrowFlipped() const { return _controller && !_controller->orderDesc(); }

void MembersTableHeader::drawOrder() { _order->setFlipped(orderArrowFlipped()); }

MembersFilterPop* MembersTableHeader::filter(int column) const {
    for (std::size_t i = 0; i < kFilterColumns.size(); ++i)
        if (kFilterColumns.at(i).column == column) return _filters.at(i);
    // A column without a filter, such as kName, gives null.
    return nullptr;
}

void MembersTableHeader::refresh() {
    if (!_controller) return;
    for (std::size_t i = 0; i < kFilterColumns.size(); ++i) {
        const FilterColumn& f = kFilterColumns.at(i);
        const QStringList items = itemsOf(_controller, f.column);
        QPointer<MembersController> controller = _controller;
        _filters.at(i)->setArgs({
            .onSelect = [controller, f](int row) -> QString {
                if (!controller) return QString();
                // The index is set and the page reset before the load: page 7 of the old result
                // may not exist under the new filter. The returned text is the label for the new
                // choice.
                controller->*f.index = row;
                controller->resetPage();
                controller->loadData();
                return (controller->*f.shown)();
            },
            .selectIndex = _controller->*f.index,
            .text = (_controller->*f.shown)(),
            .itemCount = int(items.size()),
            .itemText = [items](int row) { return items.value(row); },
            .fieldWidth = shareOf(f.column) * width(),
        });
    }
}

// The width of each filter field is worked out from the bar's width, so it must be set again here.
// At 1200 px the grade column, 65 of 1000 shares, gets 78 px.
void MembersTableHeader::resizeEvent(QResizeEvent* event) {
    TableHeaderBar::resizeEvent(event);
    refresh();
}
