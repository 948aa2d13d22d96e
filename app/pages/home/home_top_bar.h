#pragma once
// The top bar of the home window, left to right: the user badge, the store
// selector, room, the update banner, the print-request entry and the window
// buttons. The store selector and the update banner are slots filled by
// their owners (setStoreSelector, setUpdateBanner); the bar only places them.

#include <QPointer>
#include <QWidget>

class HomeController;
class HomePrintEntry;
class QHBoxLayout;
class TapArea;

// The circular badge with the short name of the signed-in user.
class HomeUserBadge : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void setText(QString text);
    QString text() const { return _text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _text;
};

class HomeTopBar : public QWidget {
    Q_OBJECT
public:
    explicit HomeTopBar(HomeController* home, QWidget* parent = nullptr);

    HomeUserBadge* userBadge() const { return _badge; }
    HomePrintEntry* printEntry() const { return _print; }
    TapArea* minimiseButton() const { return _minimise; }
    TapArea* closeButton() const { return _close; }
    QWidget* storeSlot() const { return _storeSlot; }
    QWidget* bannerSlot() const { return _bannerSlot; }

    // Puts `selector` into the store selector's place (139 w wide); the bar
    // takes ownership and deletes any selector put there before.
    void setStoreSelector(QWidget* selector);
    QWidget* storeSelector() const { return _storeSelector; }
    // Puts `banner` into the update banner's place. It shows only while the
    // home controller has a new version and allows the banner.
    void setUpdateBanner(QWidget* banner);
    QWidget* updateBanner() const { return _banner; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applySizes();
    void showBannerIfDue();
    // The badge counts the requests of the store session now running.
    void followPrintRequests();

    QPointer<HomeController> _home;
    QHBoxLayout* _row;
    HomeUserBadge* _badge;
    QWidget* _storeSlot;
    QWidget* _bannerSlot;
    HomePrintEntry* _print;
    TapArea* _minimise;
    TapArea* _close;
    QPointer<QWidget> _storeSelector;
    QPointer<QWidget> _banner;
    QMetaObject::Connection _printCount;
};
