/*
 * Puts the home window together: the rail on the left, the top bar over the page area on the
 * right, and a search box floating above them. The box is in no layout, so it is placed by hand
 * whenever the page or the screen scale changes. Taps in the top bar are passed to the controller,
 * except minimising, which goes straight to the window manager. Destroying the page ends the store
 * session.
 */
#include "pages/home/home_page.h"

#include "common/screen_util.h"
#include "common/widget/focus_node.h"
#include "common/widget/tap_area.h"
#include "pages/home/home_controller.h"
#include "pages/home/home_nav_rail.h"
#include "pages/home/home_page_area.h"
#include "pages/home/home_page_style.h"
#include "pages/home/home_page_table.h"
#include "pages/home/home_print_entry.h"
#include "pages/home/home_store_selector.h"
#include "pages/home/home_top_bar.h"
#include "pages/home/to_create_class.h"
#include "pages/home/update_banner.h"
#include "pages/members/provider/member_dialog_manager.h"
#include "platform/host.h"
#include "platform/window_manager.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace HomeStyle;

HomePage::HomePage(BoundController<HomeController> controller, QWidget* parent)
    : QWidget(parent), _home(std::move(controller)) {
    setObjectName(QStringLiteral("HomePage"));
    // A panel or page of the home window that goes with the focus in it
    // leaves the keyboard nowhere, not in the search box.
    FocusGuard::install();
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(kBackground));
    setPalette(palette);

    _rail = new HomeNavRail(_home, this);
    _topBar = new HomeTopBar(_home, this);
    _pageArea = new HomePageArea(_home, this);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_topBar);
    column->addWidget(_pageArea, 1);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(_rail);
    row->addLayout(column, 1);
    // Kept for applySizes(), which sets its margins and therefore may run only after this.
    _column = column;
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &HomePage::applySizes);
    applySizes();

    if (_home) _topBar->setUpdateBanner(new UpdateBanner(_home->update));

    // The handlers check this weak pointer at the time of the tap, as the controller may have gone
    // by then.
    QPointer<HomeController> home = _home.get();
    _topBar->printEntry()->button()->onTap = [home, this] {
        if (home) home->showPrintList(this);
    };
    _topBar->minimiseButton()->onTap = [] {
        if (WindowManager* wm = Host::windowManager()) wm->minimize();
    };
    _topBar->closeButton()->onTap = [home, this] {
        if (home) home->confirmWindowClose(this);
    };
    _topBar->setStoreSelector(new HomeStoreSelector(_home));
    setSearchBox(HomePages::searchBox(this));
    // The manager is shared and can outlive this page, so its callback captures the weak pointer
    // and not `this`.
    MemberDialogManager::instance().setToCreateClass([home] { double_teacher_class::toCreateClass(home); });
}

// Runs while the child widgets still exist: QWidget's destructor deletes them only after this body
// and after `_home` is released.
HomePage::~HomePage() {
    if (_home) _home->endStoreSession();
}

// Replaces the box shown before; null leaves the page without one.
void HomePage::setSearchBox(QWidget* box) {
    if (_searchBox) _searchBox->deleteLater();
    _searchBox = box;
    if (!box) return;
    box->setParent(this);
    placeSearchBox();
    // setParent() hides a widget, so it must be shown again. It is placed before that, and raised
    // because it overlaps its siblings.
    box->show();
    box->raise();
}

// The menu comes from the service, so the members page has no fixed position. When the menu lacks
// it, the page shown stays.
void HomePage::onMemberPicked() {
    if (!_home) return;
    const int position = _home->positionOfMenuId(HomePages::kMembersMenuId);
    if (position >= 0) _home->onItemTapped(position);
}

void HomePage::applySizes() {
    _column->setContentsMargins(0, 0, kPageRightGap.px(), kPageBottomGap.px());
    placeSearchBox();
}

// Also called from the constructor before a box is set, hence the check. A size hint without a
// valid height (-1) counts as 0.
void HomePage::placeSearchBox() {
    if (!_searchBox) return;
    const int width = qRound(this->width() * kSearchWidthShare);
    const int rail = kRail.width.px();
    // The box's own height: a widget made without a parent starts out far
    // taller than a field and would hang over the page below.
    _searchBox->setFixedSize(width, qMax(0, _searchBox->sizeHint().height()));
    // Centred in the room right of the rail: with a page 1000 wide, a rail of 100 and a box of
    // 300, x is 100 + 600 / 2 = 400.
    _searchBox->move(rail + (this->width() - rail - width) / 2, kSearchTop.px());
}

void HomePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeSearchBox();
}
