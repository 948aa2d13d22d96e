#pragma once
// The page of each menu id and what a page change does for it. The entries
// themselves are written in routes/home_pages.cpp, which knows every page.
//
// The home window keeps only the shown page built: the page area builds it
// with `build` when it comes into view and deletes it when another page
// does (or the menu reloads). Deleting a page is its disposal: it closes the
// overlays it opened, and its controller goes with it unless the entry's
// binding keeps it.
//
// A page gets its controller the way a route's page does: the entry's
// `binding` puts it (or keeps the one registered) as the page is built,
// `build` hands it to the page's constructor in a BoundController, and the
// binding's `afterPage` says whether it goes with the page.

#include "core/state/router.h"

#include <QWidget>
#include <functional>
#include <map>
#include <optional>

struct HomePageEntry {
    // The page's controller; none for a page without one.
    std::optional<RouteBinding> binding;
    // Builds the page with the controller it has `binding` put; none, or no
    // binding, = the empty page.
    std::function<QWidget*(const RouteBinding& binding)> build;
    // Reloads the page's controller when the page comes into view, and for
    // a store switch while the page is shown. On coming into view it runs
    // before the page is built, so it finds only a controller kept outside
    // the page (a page built anew loads once, through its controller's
    // start). It looks the controller up itself and does nothing when it is
    // not registered.
    std::function<void()> refresh;
    // The binding also puts the controller on each menu load that lists the
    // id, before any page is built (the home window's own controllers).
    bool putOnMenuLoad = false;
    // Whether coming into view forgets the member picked in the search box.
    bool clearsPickedMember = true;
    // Ends what the page's controller holds of the store (its page number,
    // filters and the choices its forms offer): removes the controller, so
    // that the page built next in the new store puts one of its own. Runs
    // for every entry when a store session ends (store_session.h), whichever
    // page shows.
    std::function<void()> leaveStore;
};

// One page of the menu as the home controller lists it: the menu id whose
// page the page area builds while it is the one shown.
struct HomePageSlot {
    std::optional<qint64> menuId;
    bool operator==(const HomePageSlot&) const = default;
};

class HomePage;

namespace HomePages {
inline constexpr qint64 kClassBoardMenuId = 1;
inline constexpr qint64 kMembersMenuId = 2;
inline constexpr qint64 kPrintMenuId = 3;
inline constexpr qint64 kArrangeCourseMenuId = 4;
inline constexpr qint64 kStaffMenuId = 5;
inline constexpr qint64 kStoreMenuId = 6;
inline constexpr qint64 kDoubleTeacherMenuId = 10;

// The menu's pages as the client ships them.
std::map<qint64, HomePageEntry> defaultTable();
// The table in use, by menu id; tests may replace entries.
std::map<qint64, HomePageEntry>& table();
// The entry of a menu id, or none for an id without a page.
const HomePageEntry* find(std::optional<qint64> id);
// A new page for the menu id: its own page, or the empty page.
QWidget* build(std::optional<qint64> id);
// The page of the menu id built as the home window builds it, of type Page,
// in `parent`; none when the id has another page.
template <class Page>
Page* buildAs(qint64 id, QWidget* parent) {
    QWidget* page = build(id);
    auto* typed = qobject_cast<Page*>(page);
    if (!typed) {
        delete page;
        return nullptr;
    }
    typed->setParent(parent);
    return typed;
}

// The print-request list that the top bar's "打印请求" opens over the home
// page (the home window's `PrintListCustomDialog`; tests may replace it). `onClose` is the list's own
// close action (removes it and forgets its key); `onPrint` hands the
// selection to the print dialog over the home page.
using PrintListBuilder = std::function<QWidget*(std::function<void()> onClose, std::function<void()> onPrint)>;
PrintListBuilder& printListBuilder();

// The member search box of the top bar; a pick brings `home`'s members page up.
QWidget* searchBox(HomePage* home);
// Forgets the member picked in the search box (a page that does not keep it came into view).
void forgetPickedMember();
// Drops the search box's results and a search still out (they are of the store left).
void forgetSearch();
// Runs the `leaveStore` step of every entry.
void leaveStore();
}
