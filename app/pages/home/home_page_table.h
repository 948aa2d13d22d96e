#pragma once
// The page of each menu id and what a page change does for it. Pages of
// later areas register their factory and refresh here (defaultHomePages).

#include <QWidget>
#include <functional>
#include <map>
#include <optional>

struct HomePageEntry {
    // Builds the page; none = the empty page.
    std::function<QWidget*()> build;
    // Reloads the page's controller when the page comes into view; it looks
    // the controller up itself and does nothing when it is not registered.
    std::function<void()> refresh;
    // Whether coming into view forgets the member picked in the search box.
    bool clearsPickedMember = true;
    // Before a store switch reloads the page: closes its dialogs; the reload
    // then waits kStoreReloadDelay so that they are gone first.
    std::function<void()> closeDialogs;
};

namespace HomePages {
inline constexpr int kStoreReloadDelayMs = 300;
inline constexpr qint64 kMembersMenuId = 2;
inline constexpr qint64 kStaffMenuId = 5;
inline constexpr qint64 kDoubleTeacherMenuId = 10;

// The table in use, by menu id; tests may replace entries.
std::map<qint64, HomePageEntry>& table();
// The entry of a menu id, or none for an id without a page.
const HomePageEntry* find(std::optional<qint64> id);
// A new page for the menu id: its own page, or the empty page.
QWidget* build(std::optional<qint64> id);
QWidget* emptyPage();

// The print-request list that the top bar's "打印请求" opens over the home
// page; none until the printing area sets it. `onClose` is the list's own
// close action (removes it and forgets its key).
using PrintListBuilder = std::function<QWidget*(std::function<void()> onClose)>;
PrintListBuilder& printListBuilder();
}
