#include "pages/home/home_page_table.h"

namespace {
// Ids 1 class board, 2 members, 3 textbook print, 4 arrange course, 5 staff,
// 6 store. Only the members page keeps the picked member when it shows.
// Each area, when it lands, sets `build` and `refresh` of its id here.
std::map<qint64, HomePageEntry> defaultHomePages() {
    return {
        {1, HomePageEntry{}},
        {2, HomePageEntry{.clearsPickedMember = false}},
        {3, HomePageEntry{}},
        {4, HomePageEntry{}},
        {5, HomePageEntry{}},
        {6, HomePageEntry{}},
    };
}
}

namespace HomePages {

std::map<qint64, HomePageEntry>& table() {
    static std::map<qint64, HomePageEntry> pages = defaultHomePages();
    return pages;
}

const HomePageEntry* find(std::optional<qint64> id) {
    if (!id) return nullptr;
    auto it = table().find(*id);
    return it == table().end() ? nullptr : &it->second;
}

QWidget* emptyPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("EmptyPage"));
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Qt::white);
    page->setPalette(palette);
    return page;
}

QWidget* build(std::optional<qint64> id) {
    const HomePageEntry* entry = find(id);
    QWidget* page = entry && entry->build ? entry->build() : nullptr;
    return page ? page : emptyPage();
}

PrintListBuilder& printListBuilder() {
    static PrintListBuilder builder;
    return builder;
}

}
