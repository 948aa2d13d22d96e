#pragma once
// Which page of the home page area is shown. A move to another page is
// announced once; a move to the page already shown announces nothing.

#include <QObject>

class PagePosition : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    int page() const { return _page; }
    void jumpToPage(int page) {
        if (page == _page) return;
        _page = page;
        Q_EMIT pageChanged(page);
    }

Q_SIGNALS:
    void pageChanged(int page);

private:
    int _page = 0;
};
