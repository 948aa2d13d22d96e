#pragma once
// What the client holds of the store it works in: the controllers of the
// home window's pages, with their page numbers, filters and the choices
// their forms offer (the members page's among them, which a member panel of
// any page registers), the member picked in the search box with the box's
// results, and the print requests of the top bar with their selection and
// badge. A store switch ends the session and starts the next:
// ending it removes those controllers, forgets the member and the
// results and drops the print requests, so that nothing of the store before
// reaches a page, panel or form of the next, and each page, built anew,
// loads the new store's data once, from its first page.
//
// The page shown holds its controller: it goes before its session ends.

#include "pages/home/print_requests.h"

class StoreSession {
public:
    StoreSession() = default;
    StoreSession(const StoreSession&) = delete;
    StoreSession& operator=(const StoreSession&) = delete;
    ~StoreSession();

    // Its replies reach nothing once the session has ended.
    PrintRequests printRequests;
};
