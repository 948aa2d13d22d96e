#pragma once
// The navigation rail of the home window: the logo and one item per menu
// entry. Taps show no ripple; the item of the page shown is white with a
// blue name.

#include "common/widget/tap_area.h"

#include <QPointer>

class HomeController;
class QLabel;
class QVBoxLayout;

class HomeNavItem : public Tappable {
    Q_OBJECT
public:
    HomeNavItem(int position, QString name, QString iconPath, bool selected, QWidget* parent = nullptr);

    int position() const { return _position; }
    QString name() const { return _name; }
    QString iconPath() const { return _iconPath; }
    bool selected() const { return _selected; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int _position;
    QString _name;
    QString _iconPath;
    bool _selected;
};

class HomeNavRail : public QWidget {
    Q_OBJECT
public:
    explicit HomeNavRail(HomeController* home, QWidget* parent = nullptr);

    QList<HomeNavItem*> items() const { return _items; }
    QLabel* logo() const { return _logo; }

    // One rail item for the menu entry at `position`; a tap shows its page.
    HomeNavItem* buildNavItem(int position, const QString& name, const QString& iconPath);

private:
    void rebuild();

    QPointer<HomeController> _home;
    QLabel* _logo;
    QVBoxLayout* _column;
    QList<HomeNavItem*> _items;
};
