/*
 * Resolves menu ids through one shared table, filled from defaultTable() on first use; find() and
 * leaveStore() read that same live table, so a replaced entry counts from the next call.
 */
#include "pages/home/home_page_table.h"

#include "common/widget/page_card.h"

namespace HomePages {

std::map<qint64, HomePageEntry>& table() {
    static std::map<qint64, HomePageEntry> pages = defaultTable();
    return pages;
}

const HomePageEntry* find(std::optional<qint64> id) {
    if (!id) return nullptr;
    auto it = table().find(*id);
    return it == table().end() ? nullptr : &it->second;
}

void leaveStore() {
    for (const auto& [id, entry] : table())
        if (entry.leaveStore) entry.leaveStore();
}

// Missing entry, builder or binding, or a null result, ends in emptyPage().
QWidget* build(std::optional<qint64> id) {
    const HomePageEntry* entry = find(id);
    if (!entry || !entry->build || !entry->binding) return emptyPage();
    QWidget* page = entry->build(*entry->binding);
    return page ? page : emptyPage();
}

}
