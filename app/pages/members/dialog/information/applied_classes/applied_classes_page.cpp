/*
 * Draws the member's enrolments as table rows and redraws them all whenever the list or the screen
 * scale changes. The constructor builds the table, subscribes and then starts the load, so the
 * rows appear when the list is filled. Each row's texts and state come from AppliedClassTexts, and
 * this code adds only colours and the tap action.
 */
#include "common/screen_util.h"
#include "pages/members/dialog/information/applied_classes/applied_classes_page.h"

#include "pages/members/dialog/information/applied_classes/applied_class_texts.h"
#include "pages/members/dialog/information/record_cells.h"
#include "pages/members/dialog/information/record_table.h"
#include "pages/members/dialog/information/record_table_style.h"

#include <QVBoxLayout>

using namespace RecordTableStyle;

namespace {
// Only the alpha changes, so a faded red stays red and a faded link keeps its hue.
QColor faded(QRgb color, bool refunded) {
    QColor c = QColor::fromRgba(color);
    if (refunded) c.setAlpha(kFadedAlpha);
    return c;
}
}

AppliedClassesPage::AppliedClassesPage(BoundController<AppliedClassesController> controller, Member member,
                                       ToSchedule toScheduleClasses, QWidget* parent)
    : QWidget(parent), _member(std::move(member)), _toSchedule(std::move(toScheduleClasses)),
      _controller(std::move(controller)) {
    setObjectName(QStringLiteral("AppliedClassesPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _table = new RecordTable(kTitles, kParts, this);
    column->addWidget(_table);
    // The rows take their sizes as they are made.
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &AppliedClassesPage::redraw);
    // The subscription comes before initMem(), so that no change made by the load is missed. The
    // table must exist by then, as redraw() clears it.
    _controller->appliedClassesList.subscribe(this, [this] { redraw(); });
    _controller->initMem(_member);
}

void AppliedClassesPage::redraw() {
    if (!_controller) return;
    _table->clearRows();
    for (const Enrolment& enrolment : _controller->appliedClassesList) {
        // A null enrolment gets no row, so row numbers can differ from list positions.
        if (!enrolment) continue;
        const AppliedClassTexts t = AppliedClassTexts::of(*enrolment);
        const bool faint = t.refunded();
        const QColor text = faded(kText, faint);
        const QColor state = faded(t.state == AppliedClassTexts::State::unscheduled ? kRed : kText, faint);
        std::function<void()> onTap;
        // For a refunded row `onTap` stays empty, which leaves its link without an action.
        // Otherwise the enrolment is captured by value, so a tap doesn't depend on the list still
        // holding it.
        if (!faint)
            onTap = [this, enrolment] {
                if (_toSchedule) _toSchedule(enrolment, _member);
            };
        QWidget* row = _table->addRow({record_cells::text(t.payTime, text), record_cells::course(t.name, t.trial, text),
                                       record_cells::text(t.stateText(), state),
                                       record_cells::text(t.beginDate, text), record_cells::text(t.endDate, text),
                                       record_cells::text(t.scheduleNo, text), record_cells::text(t.signNo, text),
                                       record_cells::link(QStringLiteral("排课"), faded(kLink, faint), onTap)});
        // The property lets the row's state be read from the widget itself, without comparing
        // colours.
        row->setProperty("refunded", faint);
    }
}
