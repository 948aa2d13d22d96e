// The server-driven menu, one page per entry, and the refresh of the page
// that comes into view.

#include "pages/home/home_controller.h"

#include "core/base/network/latest_call.h"
#include "core/base/utils/debug_line.h"
#include "data/model/decode.h"
#include "pages/home/home_page_table.h"

void HomeController::getMenuList(bool isRefresh) {
    menuList.clear();
    // The page area disposes the page it shows at once.
    pageList.clear();
    _menuCall->send(Json::object(), [this, isRefresh](const Json& outcome) { applyMenu(outcome, isRefresh); });
}

QList<HomeController::MenuModel> HomeController::menuEntries(const Json& outcome) {
    QList<MenuModel> entries;
    // One malformed entry costs only that entry: a home window without any
    // menu would leave the user with nothing to work in.
    for (const Json& item : outcome) {
        if (!item.is_object()) continue;
        entries.append(MenuModel{model::decode::tolerantInt(item, "id"), model::decode::tolerantText(item, "name"),
                                 model::decode::tolerantText(item, "label")});
    }
    return entries;
}

void HomeController::reloadMenu() {
    _menuCall->send(Json::object(), [this](const Json& outcome) { applyReloadedMenu(outcome); });
}

void HomeController::applyReloadedMenu(const Json& outcome) {
    debugLine(QStringLiteral("菜单列表："), outcome);
    if (!outcome.is_array()) return;
    const QList<MenuModel> entries = menuEntries(outcome);
    QList<HomePageSlot> pages;
    for (const MenuModel& entry : entries) {
        if (const HomePageEntry* page = HomePages::find(entry.id); page && page->putOnMenuLoad && page->binding)
            page->binding->put();
        pages.append(HomePageSlot{entry.id});
    }
    const int shown = pagePosition->page();
    const std::optional<qint64> shownId =
        shown >= 0 && shown < pageList.size() ? pageList[shown].menuId : std::optional<qint64>();
    menuList.assign(entries);
    if (pages == pageList.items()) return;
    int target = 0;
    for (int i = 0; i < pages.size(); ++i)
        if (pages[i].menuId == shownId) target = i;
    pagePosition->jumpToPage(target);
    currentIndex = target;
    pageList.assign(pages);
}

void HomeController::applyMenu(const Json& outcome, bool isRefresh) {
    debugLine(QStringLiteral("菜单列表："), outcome);
    if (!outcome.is_array()) return;
    const QList<MenuModel> entries = menuEntries(outcome);
    menuList.assign(entries);
    if (entries.isEmpty()) return;
    QList<HomePageSlot> pages;
    for (const MenuModel& entry : entries) {
        if (const HomePageEntry* page = HomePages::find(entry.id); page && page->putOnMenuLoad && page->binding)
            page->binding->put();
        pages.append(HomePageSlot{entry.id});
    }
    if (isRefresh) {
        // Moved before the pages are listed, so that the page area builds
        // only the page it ends on.
        const int staff = positionOfMenuId(HomePages::kStaffMenuId);
        const int target = staff >= 0 ? staff : 0;
        pagePosition->jumpToPage(target);
        currentIndex = target;
    }
    pageList.assign(pages);
}

int HomeController::positionOfMenuId(qint64 id) const {
    for (int i = 0; i < menuList.size(); ++i)
        if (menuList[i].id == id) return i;
    return -1;
}

void HomeController::onItemTapped(int index) {
    currentIndex = index;
    pagePosition->jumpToPage(index);
}

void HomeController::onPageChangedNew(int index) {
    currentIndex = index;
    refreshPage(index);
}

void HomeController::refreshPage(int index) {
    if (index < 0 || index >= menuList.size()) return;
    const HomePageEntry* entry = HomePages::find(menuList[index].id);
    if (!entry) return;
    if (entry->clearsPickedMember) HomePages::forgetPickedMember();
    try {
        if (entry->refresh) entry->refresh();
    } catch (...) {
        // A page whose controller fails to reload keeps what it shows.
    }
}
