/*
 * Builds the fixed widgets of the page once, then keeps them in step with the bound controller
 * through two subscriptions: a change of `members` rebuilds the rows, a change of `membersData`
 * redraws the page bar. User actions run the other way, into controller calls such as loadData()
 * and toAddOrEditMember(). Dialogs go through the shared MemberDialogManager, where an Opening
 * stands for one run of a form and travels with the request it sends. Answers can arrive after the
 * page is gone, so the callbacks hold a QPointer to the page and not a bare `this`.
 */
#include "pages/members/members_page.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/clear_layout.h"
#include "common/widget/opening.h"
#include "common/widget/page_card.h"
#include "common/widget/pagination.h"
#include "pages/members/dialog/add_member_values.h"
#include "pages/members/members_controller.h"
#include "pages/members/members_page_style.h"
#include "pages/members/members_phase_row.h"
#include "pages/members/members_table_header.h"
#include "pages/members/members_table_row.h"
#include "pages/members/provider/common_member_detail_show.h"
#include "pages/members/provider/member_dialog_manager.h"
#include "common/widget/table/table_rows_area.h"

#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace MembersStyle;

MembersPage::MembersPage(BoundController<MembersController> controller, MemberPicks picks, QWidget* parent)
    : QWidget(parent), _controller(std::move(controller)), _picks(std::move(picks)) {
    setObjectName(QStringLiteral("MembersPage"));
    QPointer<MembersPage> self(this);
    // `listen` may be unset and may also return an empty function, so _stopListening can stay
    // empty. Picks that carry no member are dropped in the callback.
    if (_picks.listen) {
        _stopListening = _picks.listen([self](const Member& member) {
            if (self && member) self->showMemberDetailsDialog(member);
        });
    }

    auto* column = new QVBoxLayout(this);
    _column = column;
    column->setSpacing(0);
    _title = new QLabel(QStringLiteral("线索"), this);
    _title->setObjectName(QStringLiteral("membersTitle"));
    column->addWidget(_title);
    // The column's own spacing is 0. Each gap is a widget, so applySizes() can give it its own
    // height and redrawPagination() can hide the one above the page bar.
    _titleGap = new QWidget(this);
    column->addWidget(_titleGap);
    // The phase row and the header start without a controller. bind() hands it to them, which lets
    // the same path serve a controller taken later.
    _phaseRow = new MembersPhaseRow(nullptr, [this] { showAddDialog(); }, this);
    column->addWidget(_phaseRow);
    _phaseRowGap = new QWidget(this);
    column->addWidget(_phaseRowGap);
    _header = new MembersTableHeader(nullptr, this);
    column->addWidget(_header);
    _headerLine = tableLine(Qt::Horizontal, this);
    column->addWidget(_headerLine);

    const TableRowsArea rows = makeTableRowsArea(QStringLiteral("membersRows"), this);
    _rowsHost = rows.host;
    _rowsLayout = rows.rows;
    // The stretch factor gives the scrolling rows whatever height the other widgets leave over.
    column->addWidget(rows.scroll, 1);

    _paginationGap = new QWidget(this);
    column->addWidget(_paginationGap);
    _pagination = new Pagination({}, this);
    column->addWidget(_pagination);

    // Both calls can end in redrawList(), which touches the header, its line, the gap and the page
    // bar, so they have to come after all widgets exist. applySizes() also draws the empty state
    // when bind() returned early for lack of a controller.
    bind();
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &MembersPage::applySizes);
}

void MembersPage::applySizes() {
    _column->setContentsMargins(kCardPaddingX.px(), kCardPaddingY.px(), kCardPaddingX.px(), kCardPaddingY.px());
    StyleRes::make(kTextColor, PageLooks::kTitleSize.value, AppFonts::kBold).applyTo(_title);
    _titleGap->setFixedHeight(kTitleGap.px());
    _phaseRowGap->setFixedHeight(kPhaseRowGap.px());
    _paginationGap->setFixedHeight(kPaginationGap.px());
    // Rows are sized as they are built.
    redrawList();
}

// Runs from the constructor and again when rebind() reports a new controller, as the earlier
// subscriptions and child widgets knew only the previous one.
void MembersPage::bind() {
    MembersController* controller = _controller;
    if (!controller) return;
    _phaseRow->setController(controller);
    _header->setController(controller);
    controller->members.subscribe(this, [this] { redrawList(); });
    controller->membersData.subscribe(this, [this] { redrawPagination(); });
    redrawList();
}

// The body runs before the members and child widgets are destroyed, so the dialogs are dismissed
// while the page they were opened over is still whole.
MembersPage::~MembersPage() {
    MemberDialogManager::instance().dismissAllMemberDialog();
    if (_stopListening) _stopListening();
}

QList<MembersTableRow*> MembersPage::rows() const {
    QList<MembersTableRow*> out;
    // The layout also holds the closing stretch. Its item has no widget, the cast yields null and
    // it is skipped.
    for (int i = 0; i < _rowsLayout->count(); ++i)
        if (auto* row = qobject_cast<MembersTableRow*>(_rowsLayout->itemAt(i)->widget())) out.append(row);
    return out;
}

// isHidden() tells whether the line itself was hidden, so the answer also holds while the page is
// not on screen; isVisible() would then be false in either case.
bool MembersPage::showsHeaderLine() const { return !_headerLine->isHidden(); }

void MembersPage::redrawList() {
    // Rows and stretch are all added anew below, so the layout has to be emptied first.
    clearLayout(_rowsLayout);
    const bool hasRows = _controller && !_controller->members.isEmpty();
    if (_controller) {
        for (const Member& member : _controller->members) {
            QPointer<MembersPage> self(this);
            auto* row = new MembersTableRow(
                member, [self, member] { if (self) self->showMemberDetailsDialog(member); }, _rowsHost);
            // Both callbacks capture `member` by value, so a tap does not depend on the list
            // element, which goes when the list is replaced.
            row->setOnPay([self, member] { if (self) self->toApply(member); });
            _rowsLayout->addWidget(row);
        }
    }
    // Takes the spare height, so that a short list stays at the top.
    _rowsLayout->addStretch(1);
    // The header subscribes only to the order flag. Its filter lists and labels are brought up to
    // date by this call.
    _header->refresh();
    _headerLine->setVisible(hasRows);
    redrawPagination();
}

void MembersPage::redrawPagination() {
    const bool hasRows = _controller && !_controller->members.isEmpty();
    _paginationGap->setVisible(hasRows);
    _pagination->setVisible(hasRows);
    if (!hasRows) return;
    // Rows may be there without reply data; the counts then fall back to 0.
    const auto& data = _controller->membersData();
    QPointer<MembersController> controller = _controller.get();
    _pagination->setArgs({
        .currentPage = _controller->page(),
        .totalPage = data ? int(data->totalPage) : 0,
        .total = data ? int(data->total) : 0,
        .onPageChanged =
            [controller](int page) {
                if (!controller) return;
                controller->page = page;
                controller->loadData();
            },
        .showCount = 5,
    });
}

void MembersPage::showMemberDetailsDialog(const Member& member, std::optional<int> tabIndex) {
    if (!member) return;
    // The same flow as other pages', over this page with its own controller;
    // leaving the information panel here only closes it.
    CommonMemberDetailShow::showMemberDetailsDialog(member, this, {}, {}, {.tabIndex = tabIndex});
}

void MembersPage::showAddDialog() {
    QPointer<MembersPage> self(this);
    MemberDialogManager& stack = MemberDialogManager::instance();
    // The form closes at its confirm; the save is sent for its opening,
    // whose answer is told over this page however the user went on.
    Opening* own = stack.opening(this);
    stack.showAddOrEditMemberDialog(own, this, _controller, [self, own](const AddMemberValues& v) {
        // When the page or its controller went before the confirm, nothing is sent.
        if (!self || !self->_controller) return;
        self->_controller->toAddOrEditMember(
            v.name, v.mobile, v.gender, v.school, v.birthday, v.grade, v.intend, v.staff, v.source, v.note, nullptr,
            {
                .onSuccess =
                    [self] { MemberDialogManager::instance().showLateToast(true, QStringLiteral("保存成功"), self); },
                .onError =
                    [self](const QString& message) {
                        MemberDialogManager::instance().showLateToast(false, message, self);
                    },
            },
            own);
    });
}

void MembersPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    MemberDialogManager::instance().setContext(this);
    // The page can be shown many times; the work after the first frame is done once. The zero
    // timer runs when control is back in the event loop, and is dropped if the page is destroyed
    // first.
    if (_shownOnce) return;
    _shownOnce = true;
    QTimer::singleShot(0, this, [this] { afterFirstFrame(); });
}

void MembersPage::afterFirstFrame() {
    // A new controller is bound before any dialog opens, since the dialogs opened from here use
    // _controller.
    if (_controller.rebind()) bind();
    // Picks are read twice. A member present now but cleared 200 ms later gives an empty value
    // when the 300 ms timer fires, and no dialog opens.
    if (!_picks.picked || !_picks.picked()) return;
    QTimer::singleShot(kPickedMemberDelayMs, this, [this] {
        // The member picked at that moment; nothing when it was cleared meanwhile.
        if (const auto member = _picks.picked()) showMemberDetailsDialog(member);
    });
}

void MembersPage::paintEvent(QPaintEvent*) {
    // Toasts without a page area of their own appear over this page.
    MemberDialogManager::instance().setContext(this);
    paintPageCard(this);
}

void MembersPage::toApply(const Member& member) {
    if (!member) return;
    QPointer<MembersPage> self(this);
    MemberDialogManager& stack = MemberDialogManager::instance();
    Opening* own = stack.opening(this);
    // While the form shows, only it closes and the member's panel opens on
    // the tab enrolled; after it went, the outcome is told over this page
    // and the list shows the enrolment.
    stack.showApplyClassesDialog(
        own, this, _controller, member,
        {.onSuccess = Opening::reply<int>(
             own,
             [self, member, own](int tabIndex) {
                 // The form closes before the details open, so the panel does not come up on top
                 // of it.
                 own->close();
                 if (self) self->showMemberDetailsDialog(member, tabIndex);
             },
             [self](int) {
                 MemberDialogManager::instance().showLateToast(true, QStringLiteral("报名成功"), self);
                 if (self && self->_controller) self->_controller->loadData();
             }),
         .onError = Opening::reply<const QString&>(own, {}, [self](const QString& message) {
             MemberDialogManager::instance().showLateToast(false, message, self);
         })});
}
