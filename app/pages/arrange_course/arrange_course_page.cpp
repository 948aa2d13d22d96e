/*
 * Shows the enrolment list as a card: title filters, column header, rows and a bottom bar, all
 * drawn from one controller. User choices call the controller, and its observables call back into
 * the redraw methods, so the widgets keep no filter or selection state of their own. A change of
 * ticks redraws the existing rows, while other items or a new screen scale rebuild them. Member
 * panels and scheduling dialogs go through the shared dialog manager and reload the list after a
 * change that affects it.
 */
#include "pages/arrange_course/arrange_course_page.h"

#include "common/widget/opening.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/clear_layout.h"
#include "common/widget/page_card.h"
#include "data/model/applied_classes_model.h"
#include "pages/arrange_course/arrange_course_bottom_bar.h"
#include "pages/arrange_course/arrange_course_controller.h"
#include "pages/arrange_course/arrange_course_header.h"
#include "pages/arrange_course/arrange_course_row.h"
#include "pages/arrange_course/arrange_course_style.h"
#include "pages/arrange_course/provider/arrange_course_filter_pop.h"
#include "pages/members/provider/common_member_detail_show.h"
#include "pages/members/provider/member_dialog_manager.h"
#include "common/widget/table/table_rows_area.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

using namespace ArrangeCourseStyle;

namespace {
using Controller = ArrangeCourseController;

MemberDialogManager& stack() { return MemberDialogManager::instance(); }

// The title filters in order: title, index, choice, entries.
struct TitleFilter {
    // UTF-8 text, turned into a QString where the filter is drawn.
    const char* title;
    // A pointer to member, not to a value: the table is static and is applied to whichever
    // controller the page holds.
    Observable<int> Controller::*index;
    QString (Controller::*choose)(int);
    // Read again at each redraw, because three of the four lists are replaced when the options
    // load.
    QStringList (*entries)(const Controller&);
};

// A missing option becomes an empty name instead of being dropped. With options A, none, B the
// names are "A", "" and "B", so position 2 still means B for the index the controller keeps.
template <class T>
QStringList namesOf(const ObservableList<model::Ptr<T>>& options) {
    QStringList names;
    for (const auto& o : options) names.append(o ? o->name : QString());
    return names;
}

// The order here is the order on screen, left to right, and position i also belongs to the widget
// _filters.at(i). The array size and that container have to grow together when a filter is added.
const std::array<TitleFilter, 4> kTitleFilters{{
    {"类型", &Controller::typeIndex, &Controller::onSelectType, [](const Controller& c) { return c.trialNames; }},
    {"年级", &Controller::gradeIndex, &Controller::onSelectGrade,
     [](const Controller& c) { return namesOf(c.gradeOptions); }},
    {"科目", &Controller::subjectIndex, &Controller::onSelectSubject,
     [](const Controller& c) { return namesOf(c.subjectOptions); }},
    {"班型", &Controller::classTypeIndex, &Controller::onSelectClassType,
     [](const Controller& c) { return namesOf(c.classTypeOptions); }},
}};

// Converts through JSON, so just the fields whose keys both models share carry over. The result is
// a new object, separate from the list's item. The item must not be null.
MemberDialog::AppliedClass appliedClassOf(const ArrangeCoursePage::Item& item) {
    using model::applied_classes_model::AppliedClassesModel;
    return std::make_shared<AppliedClassesModel>(AppliedClassesModel::fromJson(item->toJson()));
}
}  // namespace

// Builds the widgets from top to bottom, then subscribes, then sizes. The controller is stored
// first because the filter row, the header and the bottom bar already read it while they are
// built.
ArrangeCoursePage::ArrangeCoursePage(BoundController<ArrangeCourseController> controller, QWidget* parent)
    : QWidget(parent), _controller(std::move(controller)) {
    setObjectName(QStringLiteral("ArrangeCoursePage"));

    _column = new QVBoxLayout(this);
    _column->setSpacing(0);
    _title = new QLabel(QStringLiteral("排课"), this);
    _title->setObjectName(QStringLiteral("arrangeCourseTitle"));
    _column->addWidget(_title);
    _titleGap = new QWidget(this);
    _column->addWidget(_titleGap);
    _column->addWidget(buildTitleFilterView());
    _filterRowGap = new QWidget(this);
    _column->addWidget(_filterRowGap);
    _header = new ArrangeCourseHeader(_controller, [this] { afterFilterChoice(); }, this);
    _column->addWidget(_header);
    _headerLine = tableLine(Qt::Horizontal, this);
    _column->addWidget(_headerLine);

    const TableRowsArea rows = makeTableRowsArea(QStringLiteral("arrangeCourseRows"), this);
    _rowsHost = rows.host;
    _rowsLayout = rows.rows;
    _column->addWidget(rows.scroll, 1);
    _bottomGap = new QWidget(this);
    _column->addWidget(_bottomGap);
    _bottom = new ArrangeCourseBottomBar(_controller, [this] { toBatchSchedule(); }, this);
    _column->addWidget(_bottom);

    ArrangeCourseController* c = _controller;
    // The list is the one source that can change the rows; redrawList decides whether they are
    // redrawn or rebuilt.
    c->scheduleList.subscribe(this, [this] { redrawList(); });
    c->currentPage.subscribe(this, [this] { _bottom->redraw(); });
    // Any of the four indexes redraws the whole filter row, which also covers choices changed by
    // the controller itself.
    for (const TitleFilter& f : kTitleFilters) (c->*f.index).subscribe(this, [this] { redrawTitleFilters(); });
    c->gradeOptions.subscribe(this, [this] { redrawTitleFilters(); });
    c->subjectOptions.subscribe(this, [this] { redrawTitleFilters(); });
    c->classTypeOptions.subscribe(this, [this] { redrawTitleFilters(); });
    // Comes after all widgets exist, since it touches each gap and layout, and it also builds the
    // first set of rows.
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &ArrangeCoursePage::applySizes);
}

// Runs once at the end of the constructor and again at each change of the screen scale. The
// constants are converted to pixels anew each time, so no size may be cached elsewhere.
void ArrangeCoursePage::applySizes() {
    _column->setContentsMargins(kCardPaddingX.px(), kCardPaddingY.px(), kCardPaddingX.px(), kCardPaddingY.px());
    StyleRes::make(kTextColor, PageLooks::kTitleSize.value, AppFonts::kBold).applyTo(_title);
    _titleGap->setFixedHeight(kTitleGap.px());
    _filterRow->setSpacing(kFilterGap.px());
    _filterRowGap->setFixedHeight(kFilterRowGap.px());
    _bottomGap->setFixedHeight(kBottomGap.px());
    // Rows are sized as they are built.
    rebuildRows();
}

// The dialogs close while the controller they act on is still there; the
// controller's handle lets it go after this.
ArrangeCoursePage::~ArrangeCoursePage() { stack().dismissAllMemberDialog(); }

// Creates the filters empty and lets redrawTitleFilters fill them, so first drawing and later
// updates share one path. The trailing stretch keeps them at the left.
QWidget* ArrangeCoursePage::buildTitleFilterView() {
    auto* row = new QWidget(this);
    _filterRow = new QHBoxLayout(row);
    _filterRow->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < kTitleFilters.size(); ++i) {
        _filters.at(i) = new ArrangeCourseFilterPop({}, row);
        _filterRow->addWidget(_filters.at(i));
    }
    _filterRow->addStretch(1);
    redrawTitleFilters();
    return row;
}

// Hands every filter a complete new set of arguments from the controller. The callbacks hold
// copies of the table entry and the names, so they do not depend on this loop's locals.
void ArrangeCoursePage::redrawTitleFilters() {
    if (!_controller) return;
    QPointer<ArrangeCoursePage> self(this);
    for (std::size_t i = 0; i < kTitleFilters.size(); ++i) {
        const TitleFilter& f = kTitleFilters.at(i);
        const QStringList entries = f.entries(*_controller);
        _filters.at(i)->setArgs({
            .selectIndex = (_controller->*f.index)(),
            .onSelect = [self, f](int index) -> QString {
                if (!self || !self->_controller) return QString();
                // Calls the chosen method on the controller. In the first filter, row 1 calls
                // onSelectType(1), which stands for the second of trialNames, "正式"; -1 clears the
                // filter.
                const QString shown = (self->_controller->*f.choose)(index);
                // The choice replaces the rows later, so the select-all box is brought in line
                // after a delay.
                self->afterFilterChoice();
                return shown;
            },
            .title = QString::fromUtf8(f.title),
            .itemCount = int(entries.size()),
            .itemText = [entries](int row) { return entries.value(row); },
            .anchorWidth = ArrangeCourseFilterPop::kMenuWidth,
        });
    }
}

// The page is the timer's context, so a shot still pending when the page is deleted does not fire.
void ArrangeCoursePage::afterFilterChoice() {
    // Timed from the choice, not from the reply; several may be pending, each
    // looks at the rows present when it fires.
    QTimer::singleShot(kSelectAllSyncMs, this, [this] {
        if (_controller) _controller->syncSelectAll();
    });
}

// Asks for the line's own hidden flag rather than isVisible(), which would also be false while the
// page itself is not shown.
bool ArrangeCoursePage::showsHeaderLine() const { return !_headerLine->isHidden(); }

// The layout also holds the closing stretch, which has no widget; the cast yields null for it and
// it is left out.
QList<ArrangeCourseRow*> ArrangeCoursePage::rows() const {
    QList<ArrangeCourseRow*> out;
    for (int i = 0; i < _rowsLayout->count(); ++i)
        if (auto* row = qobject_cast<ArrangeCourseRow*>(_rowsLayout->itemAt(i)->widget())) out.append(row);
    return out;
}

void ArrangeCoursePage::redrawList() {
    // Ticks change the rows in place: the row widgets stay and redraw their box.
    const QList<ArrangeCourseRow*> current = rows();
    // Compares item pointers, not contents: ten rows whose ten items are the same objects in the
    // same order count as unchanged. With no rows and an empty list it is also true, and then only
    // the header and the bottom bar are redrawn.
    bool same = _controller && current.size() == _controller->scheduleList.size();
    // The size test comes first, so the index is valid in both lists; the loop ends at the first
    // difference.
    for (int i = 0; same && i < current.size(); ++i) same = current.at(i)->item() == _controller->scheduleList.at(i);
    if (same) {
        for (ArrangeCourseRow* row : current) row->redrawSelection();
        _header->refresh();
        _bottom->redraw();
        return;
    }
    rebuildRows();
}

void ArrangeCoursePage::rebuildRows() {
    // Removes the old stretch along with the rows, otherwise each rebuild would leave another one
    // behind.
    clearLayout(_rowsLayout);
    const bool hasRows = _controller && !_controller->scheduleList.isEmpty();
    if (_controller) {
        QPointer<ArrangeCoursePage> self(this);
        QPointer<ArrangeCourseController> c = _controller.get();
        for (int i = 0; i < _controller->scheduleList.size(); ++i) {
            // A copy of the shared pointer, so a row's callbacks keep their own item even after
            // the list has been replaced.
            const Item item = _controller->scheduleList.at(i);
            _rowsLayout->addWidget(new ArrangeCourseRow(
                item,
                {.onToggle = [c, i] { if (c) c->toggleItemSelection(i); },
                 .onSchedule = [self, item] { if (self) self->toScheduleClasses(item); },
                 .onOpen = [self, item] { if (self && item->memberId) self->showMemberDetailsDialog(*item->memberId); }},
                _rowsHost));
        }
    }
    // Takes up the free height below the last row, so a short list stays at the top.
    _rowsLayout->addStretch(1);
    _header->refresh();
    // The line separates the header from the rows, so it is hidden when there are none.
    _headerLine->setVisible(hasRows);
    _bottom->redraw();
}

void ArrangeCoursePage::showMemberDetailsDialog(qint64 memberId, std::optional<int> tabIndex) {
    if (!_controller) return;
    // Fetched, saved and refunded through this page's controller, whose saves
    // and refunds reload the list; a lesson scheduling or a join reloads it
    // once its toast is gone. Leaving the panel only closes it.
    auto member = std::make_shared<model::members::Members>();
    // Carries the id alone; the panel's other data comes from the fetch.
    member->id = memberId;
    // A guarded pointer of its own, because the callback below may run after the page and its
    // controller are gone.
    QPointer<ArrangeCourseController> controller = _controller.get();
    CommonMemberDetailShow::showMemberDetailsDialog(member, this, {}, {},
                                                    {.tabIndex = tabIndex,
                                                     .calls = MemberCalls::of(controller.data()),
                                                     .offersJoin = true,
                                                     .onEnrolmentsChanged = [controller] {
                                                         if (controller) controller->loadData();
                                                     }});
}

void ArrangeCoursePage::toScheduleClasses(const Item& item) {
    // No back callbacks: leaving the dialog only closes it.
    Opening* own = stack().opening(this);
    stack().showScheduleClassesDialog(own, appliedClassOf(item), this, item->member.value_or(QString()), scheduled(own));
}

// Builds the result callback for single and batch scheduling alike. The first function answers
// while the dialog is still open, the second once it has closed; either way a success reloads the
// list and a failure does not.
MemberDialog::OnResult ArrangeCoursePage::scheduled(Opening* own) {
    QPointer<ArrangeCoursePage> self(this);
    // While its panel shows, a save closes that panel alone; after it went,
    // nothing opens or closes: the outcome is told over the page, whose list
    // then shows the lessons saved.
    return Opening::reply<bool, const QString&>(
        own,
        [self, own](bool ok, const QString& message) {
            if (!self) return;
            // The dialog stays open after a failure, so the user can try again with the same
            // entries.
            if (!ok) return stack().showResultDialog(self, message, {.showSuccess = false});
            own->close();
            stack().showResultDialog(self, QStringLiteral("排课成功"));
            if (self->_controller) self->_controller->loadData();
        },
        [self](bool ok, const QString& message) {
            stack().showLateToast(ok, ok ? QStringLiteral("排课成功") : message, self);
            // The lessons are saved even though the dialog was left early, so the list still has
            // to catch up.
            if (ok && self && self->_controller) self->_controller->loadData();
        });
}

// Does nothing unless the controller's batch rule holds for the ticked rows, whatever the button
// looks like at that moment.
void ArrangeCoursePage::toBatchSchedule() {
    if (!_controller || !_controller->isBatchScheduleEnabled()) return;
    QStringList names;
    QList<MemberDialog::AppliedClass> classes;
    // Names and classes are filled in the same pass, so both follow the order of the ticked rows.
    // Three rows named 甲, none and 丙 give "甲、、丙": a missing name leaves an empty part.
    for (const Item& item : _controller->selectedItems()) {
        names.append(item->member.value_or(QString()));
        classes.append(appliedClassOf(item));
    }
    Opening* own = stack().opening(this);
    stack().showMultipleScheduleClassesDialog(own, classes, this, names.join(QStringLiteral("、")), scheduled(own));
}

void ArrangeCoursePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Makes this page the dialog manager's context as soon as it is shown, before its first paint
    // sets it again.
    stack().setContext(this);
}

void ArrangeCoursePage::paintEvent(QPaintEvent*) {
    // Toasts without a page area of their own appear over this page.
    stack().setContext(this);
    paintPageCard(this);
}
