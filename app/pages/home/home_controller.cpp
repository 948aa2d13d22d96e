#include "pages/home/home_controller.h"

#include "pages/home/store_session.h"

#include "common/widget/opening.h"

#include "core/base/network/latest_call.h"
#include "core/state/router.h"
#include "platform/host.h"
#include "platform/window_manager.h"
#include "routes/app_pages.h"

HomeController::HomeController(QObject* parent)
    : Controller(parent),
      pagePosition(new PagePosition(this)),
      _menuCall(new LatestCall(QStringLiteral("menusList"), this)),
      _storeCall(new LatestCall(QStringLiteral("partnerList"), this)),
      _switchCall(new LatestCall(QStringLiteral("partnerSwitch"), this)),
      _store(std::make_unique<StoreSession>()),
      _openings(std::make_unique<OpeningKeeper>()) {
    printRequests = &_store->printRequests;
    // Connected before any page area, so that the refresh of the page coming
    // into view runs before that page is built: it reaches only controllers
    // kept outside the page, and a page built anew loads once, by itself.
    connect(pagePosition, &PagePosition::pageChanged, this, &HomeController::onPageChangedNew);
}

HomeController::~HomeController() = default;

void HomeController::onInit() {
    if (WindowManager* wm = Host::windowManager()) {
        QPointer<HomeController> self(this);
        wm->setCloseListener([self] {
            if (self) self->onWindowClose();
        });
        wm->setPreventClose(true);
        wm->maximize();
        wm->setMovable(false);
        wm->setResizable(false);
    }
    readRouteArguments();
    getMenuList();
    getStoreList();
    getPrintMessageCount();
    startGetMessageCountTimer(0);
    startTimer();
}

void HomeController::readRouteArguments() {
    const Json& args = Router::instance().arguments();
    if (!args.is_object() || args.empty()) {
        // After the current step, so that the route being entered is settled.
        QTimer::singleShot(0, &Router::instance(), [] { Router::instance().offAllNamed(AppPages::kLogin); });
        return;
    }
    if (auto it = args.find("id"); it != args.end() && it->is_number_integer()) userId = it->get<qint64>();
    if (auto it = args.find("mobile"); it != args.end() && it->is_string()) mobile = toQString(*it);
    if (auto it = args.find("displayName"); it != args.end() && it->is_string()) {
        const QString name = toQString(*it);
        displayName = name.size() > 2 ? name.right(2) : name;
    }
}

void HomeController::onClose() {
    if (WindowManager* wm = Host::windowManager()) wm->setCloseListener({});
    startGetMessageCountTimer(1);
    stopTimer();
    if (_printDialog) _printDialog->close();
    closePrintList();
    overlayMap.closeAll();
    // Here rather than with the controller, which is deleted later, when
    // another home window's controllers may be registered.
    printRequests = nullptr;
    _store.reset();
    _openings.reset();
}
