#include "pages/home/home_page_area.h"

#include "pages/home/home_controller.h"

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
        _home->pageList.subscribe(this, [this] { takePages(); });
        connect(_home->pagePosition, &PagePosition::pageChanged, this, &HomePageArea::follow);
    }
    takePages();
}

void HomePageArea::takePages() {
    // Pages of an earlier menu are the controller's to delete; they only
    // leave the stack here.
    for (int i = count() - 1; i >= 0; --i)
        if (widget(i) != _blank) removeWidget(widget(i));
    if (!_home) return;
    for (const QPointer<QWidget>& page : _home->pageList)
        if (page) addWidget(page);
    follow(_home->pagePosition->page());
}

void HomePageArea::follow(int position) {
    if (!_home || _home->pageList.isEmpty()) {
        setCurrentWidget(_blank);
        return;
    }
    const int shown = position >= 0 && position < _home->pageList.size() ? position : 0;
    QWidget* page = _home->pageList[shown];
    setCurrentWidget(page && indexOf(page) >= 0 ? page : _blank);
}
