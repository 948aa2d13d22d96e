#pragma once
// The page area of the home window: the pages of the home controller's
// `pageList`, one at a time, at the position its `pagePosition` holds.
// While there are no pages it shows one blank white page.

#include <QPointer>
#include <QStackedWidget>

class HomeController;

class HomePageArea : public QStackedWidget {
    Q_OBJECT
public:
    explicit HomePageArea(HomeController* home, QWidget* parent = nullptr);

    // The blank page shown while the menu has no pages.
    QWidget* blankPage() const { return _blank; }

private:
    void takePages();
    void follow(int position);

    QPointer<HomeController> _home;
    QWidget* _blank;
};
