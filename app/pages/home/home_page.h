#pragma once
// The screen of "/home": the navigation rail at the left; right of it the
// top bar and, under it, the page area. It draws the home controller's
// state and forwards taps to it; it holds no state of its own.
//
// Slots for widgets that other areas own:
// - setStoreSelector / setUpdateBanner: placed in the top bar (HomeTopBar);
// - setSearchBox: the member search box, laid over the top bar, 8 h below
//   its top, 13 % of the window wide, centred over the area right of the
//   rail. Its pick should end in onMemberPicked().

#include "core/state/bound_controller.h"
#include "pages/home/home_controller.h"

#include <QPointer>
#include <QWidget>

class HomeNavRail;
class HomePageArea;
class HomeTopBar;
class QVBoxLayout;

class HomePage : public QWidget {
    Q_OBJECT
public:
    // `home` is the controller the "/home" route put.
    explicit HomePage(BoundController<HomeController> home, QWidget* parent = nullptr);
    // The window going ends the store session of its pages.
    ~HomePage() override;

    HomeNavRail* rail() const { return _rail; }
    HomeTopBar* topBar() const { return _topBar; }
    HomePageArea* pageArea() const { return _pageArea; }

    void setSearchBox(QWidget* box);
    QWidget* searchBox() const { return _searchBox; }
    // After a member was picked in the search box: shows the members page
    // when the menu has one, and changes nothing otherwise.
    void onMemberPicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applySizes();
    void placeSearchBox();

    BoundController<HomeController> _home;
    HomeNavRail* _rail;
    HomeTopBar* _topBar;
    HomePageArea* _pageArea;
    QVBoxLayout* _column;
    QPointer<QWidget> _searchBox;
};
