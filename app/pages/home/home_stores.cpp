// The user's stores and the switch of the active store.

#include "pages/home/home_controller.h"

#include "core/base/network/agent.h"
#include "core/base/network/latest_call.h"
#include "core/base/utils/debug_line.h"
#include "core/base/utils/logger.h"
#include "data/model/decode.h"
#include "pages/home/home_page_table.h"
#include "pages/home/store_session.h"

#include "common/widget/opening.h"

#include <utility>


void HomeController::getStoreList() {
    storeList.clear();
    _storeCall->send(Json::object(), [this](const Json& outcome) { applyStores(outcome); });
}

void HomeController::applyStores(const Json& outcome) {
    debugLine(QStringLiteral("门店列表："), outcome);
    if (!outcome.is_object() || isErrorOutcome(outcome)) return;
    QList<Stores> stores;
    if (auto it = outcome.find("partner_list"); it != outcome.end() && it->is_array()) {
        // A malformed store is passed over; the others stay selectable.
        for (const Json& item : *it) {
            if (!item.is_object()) continue;
            stores.append(Stores{model::decode::tolerantText(item, "name"), model::decode::tolerantInt(item, "partner_id")});
        }
    }
    storeList.assign(stores);
    if (!stores.isEmpty()) {
        storeIndex = 0;
        // The first store is the one the session starts in.
        _activePartnerId = stores.first().partnerId;
    }
}

void HomeController::storeSwitch(int index) {
    if (index < 0 || index >= storeList.size()) return;
    const std::optional<qint64> partnerId = storeList[index].partnerId;
    const Json partner = partnerId ? Json(*partnerId) : Json();
    _switchCall->send(
        Json{{"partner_id", partner}}, [this, index](const Json& outcome) { applySwitch(outcome, index); },
        [this, partnerId](const Json& outcome) { followSupersededSwitch(outcome, partnerId); });
}

bool HomeController::switchAccepted(const Json& outcome) { return outcome.is_boolean() && outcome.get<bool>(); }

void HomeController::followSupersededSwitch(const Json& outcome, std::optional<qint64> partnerId) {
    debugLine(QStringLiteral("切换门店："), outcome);
    // A newer pick is on its way, but the service has moved all the same.
    if (!switchAccepted(outcome) || partnerId == _activePartnerId) return;
    _activePartnerId = partnerId;
    _storeMovedUnshown = true;
}

void HomeController::applySwitch(const Json& outcome, int index) {
    debugLine(QStringLiteral("切换门店："), outcome);
    if (!switchAccepted(outcome)) {
        // The selector goes back to the store the service is on.
        int active = -1;
        for (int i = 0; i < storeList.size(); ++i)
            if (_activePartnerId && storeList[i].partnerId == _activePartnerId) active = i;
        storeIndex = active;
        // A refusal is not shown: the selector going back is what the user sees.
        logger().debug({"门店切换未成功：", errorTextOf(outcome).value_or(QString())});
        // An earlier pick the service took while this one waited: the first
        // page still shows the store before it.
        if (_storeMovedUnshown) {
            _storeMovedUnshown = false;
            reloadFirstPageForStore();
        }
        return;
    }
    _activePartnerId = storeList[index].partnerId;
    _storeMovedUnshown = false;
    storeIndex = index;
    reloadFirstPageForStore();
}

void HomeController::endStoreSession() {
    pageList.clear();
    printRequests = nullptr;
    _store.reset();
    _openings.reset();
}

void HomeController::startStoreSession() {
    std::unique_ptr<StoreSession> before = std::exchange(_store, std::make_unique<StoreSession>());
    // While the store before still stands, so that no view is left reading
    // the requests it drops.
    printRequests = &_store->printRequests;
    before.reset();
    _store->printRequests.getFirstMessageCount();
}

void HomeController::reloadFirstPageForStore() {
    // The shown page goes first, with its overlays: it holds a controller of
    // the store before. Then the session ends, and the first page, built
    // anew in the next one, loads once.
    const QList<HomePageSlot> pages = pageList.items();
    pageList.clear();
    startStoreSession();
    currentIndex = 0;
    pagePosition->jumpToPage(0);
    pageList.assign(pages);
}
