/*
 * Draws the table's column titles and keeps its controls in step with the controller. Taps go
 * straight to the controller; the select-all box and the order arrow are then redrawn from its
 * notifications, while the staff and state filters get fresh arguments in refresh(). Those two
 * choices are plain fields that notify nobody, so the owner has to call refresh() when they or the
 * staff list change.
 */
#include "pages/arrange_course/arrange_course_header.h"

#include "common/widget/custom_checkbox.h"
#include "pages/arrange_course/arrange_course_controller.h"
#include "pages/arrange_course/arrange_padded_cell.h"
#include "common/widget/table/members_filter_pop.h"
#include "common/widget/table/order_header_cell.h"

using namespace ArrangeCourseStyle;

ArrangeCourseHeader::ArrangeCourseHeader(ArrangeCourseController* controller, std::function<void()> afterChoice,
                                         QWidget* parent)
    : TableHeaderBar(kShares, parent), _controller(controller), _afterChoice(std::move(afterChoice)) {
    setObjectName(QStringLiteral("ArrangeCourseHeader"));
    setTitleCells(kTitles, {kMember, kCourse, kBegin, kEnd, kScheduled, kSigned, kAction});
    QPointer<ArrangeCourseController> target = controller;
    // The new value is the opposite of the controller's flag, not of the box's own state; the box
    // follows through the subscription below.
    _selectAll = new CustomCheckbox(false, [target] {
        if (target) target->toggleSelectAll(!target->isSelectAll());
    });
    setCell(kCheck, paddedCell(_selectAll, this));
    _staff = new MembersFilterPop({}, this);
    setCell(kStaff, _staff);
    _state = new MembersFilterPop({}, this);
    setCell(kState, _state);
    _order = new OrderHeaderCell(QString::fromUtf8(kTitles.at(kPayTime)), this);
    _order->onTap = [this] {
        if (_controller) _controller->toggleOrder();
    };
    setCell(kPayTime, _order);
    if (_controller) {
        _controller->isSelectAll.subscribe(this, [this] { _selectAll->setValue(_controller->isSelectAll()); });
        _controller->isDesc.subscribe(this, [this] { _order->setFlipped(orderArrowFlipped()); });
        _selectAll->setValue(_controller->isSelectAll());
    }
    _order->setFlipped(orderArrowFlipped());
    refresh();
}

QWidget* ArrangeCourseHeader::orderCell() const { return _order; }

// Newest first gives false, oldest first true; without a controller the arrow stays upright.
bool ArrangeCourseHeader::orderArrowFlipped() const { return _controller && !_controller->isDesc(); }

void ArrangeCourseHeader::refresh() {
    if (!_controller) return;
    QPointer<ArrangeCourseController> c = _controller;
    const auto after = _afterChoice;
    QStringList staff;
    // An entry without a name still takes its place, as "--", so that menu row n stays position n
    // of staffOptions.
    for (const auto& s : _controller->staffOptions) staff.append(s && s->name ? *s->name : QStringLiteral("--"));
    _staff->setArgs({
        .onSelect = [c, after](int row) -> QString {
            if (!c) return QString();
            const QString shown = c->onSelectStaff(row);
            if (after) after();
            return shown;
        },
        .selectIndex = _controller->staffIndex,
        .text = _controller->getStaffsName(),
        .itemCount = int(staff.size()),
        .itemText = [staff](int row) { return staff.value(row); },
        .fieldWidth = shareOf(kStaff) * width(),
    });
    const QStringList states = _controller->stateNames;
    _state->setArgs({
        .onSelect = [c, after](int row) -> QString {
            if (!c) return QString();
            const QString shown = c->onSelectState(row);
            if (after) after();
            return shown;
        },
        .selectIndex = _controller->stateIndex,
        .text = _controller->getStateName(),
        .itemCount = int(states.size()),
        .itemText = [states](int row) { return states.value(row); },
        .fieldWidth = shareOf(kState) * width(),
    });
}

// The filter fields are a share of this widget's width, so they are worked out again here: a share
// of 0.1 is 100 at width 1000 and 120 at 1200.
void ArrangeCourseHeader::resizeEvent(QResizeEvent* event) {
    TableHeaderBar::resizeEvent(event);
    refresh();
}
