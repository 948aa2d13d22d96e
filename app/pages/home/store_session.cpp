/*
 * Ends a store session: page controllers, picked member and search results are cleared while
 * printRequests still exists, as members outlive the destructor body.
 */
#include "pages/home/store_session.h"

#include "pages/home/home_page_table.h"

StoreSession::~StoreSession() {
    HomePages::leaveStore();
    HomePages::forgetPickedMember();
    HomePages::forgetSearch();
}
