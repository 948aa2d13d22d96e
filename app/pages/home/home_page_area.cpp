#include "pages/home/home_page_area.h"

#include "pages/home/home_controller.h"
#include "pages/home/home_page_table.h"

#include <QApplication>

HomePageArea::HomePageArea(HomeController* home, QWidget* parent)
    : QStackedWidget(parent), _home(home), _blank(new QWidget) {
    setObjectName(QStringLiteral("HomePageArea"));
    _blank->setObjectName(QStringLiteral("BlankPage"));
    _blank->setAutoFillBackground(true);
    QPalette palette = _blank->palette();
    palette.setColor(QPalette::Window, Qt::white);
    _blank->setPalette(palette);
    addWidget(_blank);
    if (_home) {
        _home->pageList.subscribe(this, [this] { rebuild(); });
        connect(_home->pagePosition, &PagePosition::pageChanged, this, &HomePageArea::follow);
    }
    rebuild();
}

HomePageArea::~HomePageArea() { disposeShown(); }

void HomePageArea::rebuild() {
    // Pages of an earlier menu go even when the new one lists the same ids.
    disposeShown();
    follow(_home ? _home->pagePosition->page() : 0);
}

void HomePageArea::follow(int position) {
    if (!_home || _home->pageList.isEmpty()) {
        disposeShown();
        setCurrentWidget(_blank);
        return;
    }
    const int shown = position >= 0 && position < _home->pageList.size() ? position : 0;
    if (_shown && _shownPosition == shown) return;
    disposeShown();
    // The page that goes is gone before the next one is built, so the two
    // never hold the registry's controllers at the same time.
    QWidget* page = HomePages::build(_home->pageList[shown].menuId);
    _shown = page;
    _shownPosition = shown;
    addWidget(page);
    setCurrentWidget(page);
}

void HomePageArea::disposeShown() {
    QWidget* page = _shown;
    _shown = nullptr;
    _shownPosition = -1;
    if (!page) return;
    // Hiding the field that holds the keyboard would hand it to the next
    // one in the window's chain, the top bar's search box: it goes nowhere.
    if (QWidget* focused = QApplication::focusWidget(); focused && page->isAncestorOf(focused)) focused->clearFocus();
    setCurrentWidget(_blank);
    removeWidget(page);
    // At once, not later: the page's controller must be gone before a page
    // coming into view registers its own.
    delete page;
}
