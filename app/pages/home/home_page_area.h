#pragma once
// The page area of the home window: the page of the home controller's
// `pageList` at the position its `pagePosition` holds, and only that one.
// It builds the page when it comes into view and deletes it, at once, when
// another page comes into view or the menu's pages change; deleting a page
// disposes it (its overlays close, its controller goes). While there are no
// pages it shows one blank white page.

#include <QPointer>
#include <QStackedWidget>

class HomeController;

class HomePageArea : public QStackedWidget {
    Q_OBJECT
public:
    explicit HomePageArea(HomeController* home, QWidget* parent = nullptr);
    ~HomePageArea() override;

    // The blank page shown while the menu has no pages.
    QWidget* blankPage() const { return _blank; }
    // The page built now, which is the one shown; none while blank.
    QWidget* shownPage() const { return _shown; }
    // Its position in `pageList`, or -1 while blank.
    int shownPosition() const { return _shown ? _shownPosition : -1; }

private:
    void rebuild();
    void follow(int position);
    void disposeShown();

    QPointer<HomeController> _home;
    QWidget* _blank;
    QPointer<QWidget> _shown;
    int _shownPosition = -1;
};
