#pragma once
// The shell of the home window: the signed-in user, the server-driven menu
// and its pages, the stores, the window behaviour, the close flow, the
// update check timer and the print-request badge and list. Each duty lives
// in its own file of this folder (home_menu, home_stores, home_print_badge,
// home_print_selection, home_close_flow, home_update_timer); the print
// requests themselves are the store session's (print_requests).

#include "common/widget/overlay_slot.h"
#include "core/base/json.h"
#include "core/state/controller.h"
#include "core/state/observable.h"
#include "core/state/observable_list.h"
#include "data/model/menu_model.h"
#include "data/model/print_request.h"
#include "data/model/store_filter_model.h"
#include "pages/home/home_page_table.h"
#include "pages/home/home_update.h"
#include "pages/home/page_position.h"
#include "pages/home/print_requests.h"

#include <QCoroFwd>
#include <QMap>
#include <QSet>
#include <QPointer>
#include <QTimer>
#include <memory>

class LatestCall;
class PrintJobFolder;
class Opening;
class OpeningKeeper;
class StoreSession;

class HomeController : public Controller {
    Q_OBJECT
public:
    using MenuModel = model::menu_model::MenuModel;
    using Stores = model::store_filter_model::Stores;
    using PrintRequest = model::print_request::PrintRequest;

    static constexpr int kPrintPollMs = 5000;

    explicit HomeController(QObject* parent = nullptr);
    ~HomeController() override;

    void onInit() override;
    void onClose() override;

    Observable<int> currentIndex{0};
    Observable<qint64> userId{0};
    Observable<QString> mobile;
    Observable<QString> displayName;
    PagePosition* pagePosition = nullptr;
    ObservableList<MenuModel> menuList;
    // One slot per menu entry; the page area builds only the shown one.
    ObservableList<HomePageSlot> pageList;
    Observable<int> storeIndex{-1};
    ObservableList<Stores> storeList;
    // Print-request state (the groups, requests, selection and badge count)
    // of the store session: a switch replaces it, and while no session runs
    // (after a logout or the window's end) there is none.
    Observable<PrintRequests*> printRequests{nullptr};
    // The update check, its download, banner state and dialog.
    HomeUpdate update{this};
    OverlaySlots overlayMap;

    // Menu and pages (home_menu.cpp).
    void getMenuList(bool isRefresh = false);
    void refreshData() { getMenuList(true); }
    // Reloads the menu where the user is: the page shown stays when the
    // menu lists the same pages, else the pages are rebuilt on the one the
    // user was on, or the first.
    void reloadMenu();
    void onItemTapped(int index);
    void onPageChangedNew(int index);
    // The position of the first menu entry with the id, or -1.
    int positionOfMenuId(qint64 id) const;

    // Stores (home_stores.cpp).
    void getStoreList();
    void storeSwitch(int index);
    // The partner id the service last agreed to, or none before any switch.
    std::optional<qint64> activePartnerId() const { return _activePartnerId; }

    // Print-request badge and list (home_print_badge.cpp).
    void getPrintMessageCount();
    void startGetMessageCountTimer(int stop);
    bool isPrintPollRunning() const { return _printPoll && _printPoll->isActive(); }
    void getPrintList();
    // The top bar's "打印请求": loads the requests, then shows the list over
    // `region` as an opening of its own (a tap on the dimmed region closes
    // it); one shown before closes first.
    void showPrintList(QWidget* region);
    void closePrintList();
    bool isPrintListShown() const;

    // Print-request selection and its printing (home_print_selection.cpp),
    // on the store session's requests. A request is picked by its position
    // in `printItems`, so that two equal requests stay apart.
    void printSelected(int position);
    void printSelectedByName(qint64 memberId);
    void printSelectedAllAndCancel();
    bool isPrintItemSelected(int position) const;
    void printDelete();
    void toPrintNew(QWidget* context);
    // `ids`: the request behind each document, in the order of `urls` (null
    // for none); those whose documents went into the job are reported once
    // printed, the others stay in the list.
    void printerToPrintPopup(QWidget* context, const QStringList& urls, const QStringList& names, QList<Json> ids);
    // Reports the requests as printed.
    void toCommitPrint(const QList<Json>& ids);
    void deleteExitFile(QWidget* context, const PrintJobFolder& files);

    // Update check timer (home_update_timer.cpp): at once and every 60 s.
    void startTimer();
    void stopTimer();
    // One update check; the update flow fills it.
    void checkUpdate();

    // The pages go, with their panels and dialogs, then the store session
    // and the window's openings end: what the user left by a logout or by
    // the window going neither opens nor tells anything nor reloads when its
    // replies come.
    void endStoreSession();

    // Close flow (home_close_flow.cpp).
    void confirmWindowClose(QWidget* region);
    void onWindowClose();

private:
    void readRouteArguments();
    void applyMenu(const Json& outcome, bool isRefresh);
    void applyReloadedMenu(const Json& outcome);
    static QList<MenuModel> menuEntries(const Json& outcome);
    void refreshPage(int index);
    void applyStores(const Json& outcome);
    void applySwitch(const Json& outcome, int index);
    void followSupersededSwitch(const Json& outcome, std::optional<qint64> partnerId);
    static bool switchAccepted(const Json& outcome);
    void reloadFirstPageForStore();
    // Replaces the store session: the views move to the new one's print
    // requests, then the one before ends.
    void startStoreSession();
    void closeExitDialog();
    QList<Json> selectedPrintIds() const;
    // `list`: the print list that deleted, closed by the answer only while
    // it shows; none for a report of printed requests. The answer belongs to
    // the store session it was sent in: the next store's list and badge do
    // not show these requests.
    QCoro::Task<void> sendCommit(Json param, QPointer<Opening> list);
    // Reports on their way: the same one again (a double tap on "删除") is
    // not sent twice.
    QSet<QString> _commitsOut;
    QCoro::Task<void> logoutAndExit(QPointer<QWidget> context);

    LatestCall* _menuCall;
    LatestCall* _storeCall;
    LatestCall* _switchCall;
    QPointer<Opening> _printDialog;
    QPointer<Opening> _printList;
    QTimer* _printPoll = nullptr;
    std::optional<qint64> _activePartnerId;
    // What the pages hold of the active store; a switch replaces it.
    std::unique_ptr<StoreSession> _store;
    // The window's session: it keeps the openings whose page or controller
    // went while it runs (the rail, a store switch), so that their late
    // outcome is told over the window; a logout and the window's end take
    // them, and their answers reach nothing.
    std::unique_ptr<OpeningKeeper> _openings;
    // The service took a switch whose reply a newer pick superseded, and the
    // first page has not been reloaded for it yet.
    bool _storeMovedUnshown = false;
};
