#include "pages/home/store_session.h"

#include "core/state/controller_registry.h"
#include "pages/home/home_page_table.h"
#include "pages/home_search/home_search_controller.h"

StoreSession::~StoreSession() {
    HomePages::leaveStore();
    HomePages::forgetPickedMember();
    // The search box's results and a search still out are of this store.
    registry().remove<HomeSearchController>();
}
