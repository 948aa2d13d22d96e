/*
 * Draws the double-teacher enrolments as table rows and redraws them all when the rows or the
 * screen scale change. Whether a row has a class name decides its class text, its colour, the
 * link's text and where the link leads: to the classes through the controller, or to the opener's
 * join callback with the member.
 */
#include "common/screen_util.h"
#include "pages/members/dialog/information/applied_classes_double_teacher/applied_class_dt_page.h"

#include "pages/members/dialog/information/record_cells.h"
#include "pages/members/dialog/information/record_table.h"
#include "pages/members/dialog/information/record_table_style.h"

#include <QVBoxLayout>

using namespace RecordTableStyle;

AppliedClassDtPage::AppliedClassDtPage(BoundController<AppliedClassDtController> controller, Member member,
                                       std::function<void(const Member&)> toDTJoinClasses, std::function<void()> toClasses,
                                       QWidget* parent)
    : QWidget(parent), _member(std::move(member)), _toJoin(std::move(toDTJoinClasses)), _toClasses(std::move(toClasses)),
      _controller(std::move(controller)) {
    setObjectName(QStringLiteral("AppliedClassDtPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _table = new RecordTable(kTitles, kParts, this);
    column->addWidget(_table);
    // The rows take their sizes as they are made.
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &AppliedClassDtPage::redraw);
    _controller->enrollRows.subscribe(this, [this] { redraw(); });
    _controller->initMem(_member);
    // Drawn directly because initMem() changes nothing here, and rows set before the subscription
    // would otherwise wait for the next change.
    redraw();
}

void AppliedClassDtPage::redraw() {
    if (!_controller) return;
    _table->clearRows();
    const QColor text = QColor::fromRgba(kText);
    for (const AppliedClassDtController::EnrollRow& row : _controller->enrollRows) {
        // The one test behind the whole row: with an empty name it shows `kNoClass` in red and the
        // join link, otherwise the name and the see link.
        const bool inClass = !row.className.isEmpty();
        // Both branches are wrapped in std::function because two lambdas have different types and
        // the conditional operator needs a common one. The lambdas hold no reference to `row`, so
        // they don't depend on the list's storage.
        std::function<void()> onTap = inClass ? std::function<void()>([this] {
            if (_controller) _controller->toSeeClassDetail(_toClasses);
        })
                                              : std::function<void()>([this] {
                                                    if (_toJoin) _toJoin(_member);
                                                });
        // An empty course name reads as `kMissing`, and only a `trial` of exactly 1 marks the
        // course as a trial.
        _table->addRow({record_cells::text(row.payTime, text),
                        record_cells::course(row.name.isEmpty() ? kMissing : row.name, row.trial == 1, text),
                        record_cells::text(inClass ? row.className : kNoClass, QColor::fromRgba(inClass ? kText : kRed)),
                        record_cells::link(inClass ? kSee : kJoin, QColor::fromRgba(kLink), onTap)});
    }
}
