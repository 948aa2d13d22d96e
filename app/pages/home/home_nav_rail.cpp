/*
 * Draws the rail and keeps it in step with the controller. A change of the menu, of the current
 * index or of the screen scale rebuilds the whole column, so an item never updates itself: its
 * position, name, icon and selection are fixed when it is made. A tap goes to the controller,
 * whose new index comes back through the subscription and moves the highlight.
 */
#include "pages/home/home_nav_rail.h"

#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/widget/clear_layout.h"
#include "pages/home/home_controller.h"
#include "pages/home/home_page_style.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace HomeStyle;

HomeNavItem::HomeNavItem(int position, QString name, QString iconPath, bool selected, QWidget* parent)
    : Tappable(parent), _position(position), _name(std::move(name)), _iconPath(std::move(iconPath)), _selected(selected) {
    // Measured once; a change of scale replaces the item through HomeNavRail::rebuild().
    setFixedSize(kRailItem.width.px(), kRailItem.height.px());
    setCursor(Qt::PointingHandCursor);
}

void HomeNavItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (_selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(kRailItem.selectedFill));
        painter.drawRoundedRect(QRectF(rect()), kRailItem.radius.scaled(), kRailItem.radius.scaled());
    }
    const QFont font = AppFonts::font(AppFonts::kRegular, kRailItem.font.scaled());
    const QFontMetrics metrics(font);
    const QSize iconSize(kRailItem.iconWidth.px(), kRailItem.iconHeight.px());
    const int textHeight = _name.isEmpty() ? 0 : metrics.height();
    // Icon and name are centred as one block: in an item 60 high, an icon of 24 and text of 16
    // start at 10, with the name at 34. Without a name the icon is centred alone.
    const int top = (height() - iconSize.height() - textHeight) / 2;
    const QRect iconRect(QPoint((width() - iconSize.width()) / 2, top), iconSize);
    painter.drawPixmap(iconRect, Assets::pixmap(_iconPath, iconSize, devicePixelRatioF()));
    if (_name.isEmpty()) return;
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(_selected ? kRailItem.selectedText : kRailItem.text));
    painter.drawText(QRect(0, iconRect.bottom() + 1, width(), textHeight), Qt::AlignCenter, _name);
}

// The logo starts without a parent; adding it to the column in rebuild() hands it to the rail.
// Without a controller the rail shows the logo only.
HomeNavRail::HomeNavRail(HomeController* home, QWidget* parent)
    : QWidget(parent), _home(home), _logo(new QLabel), _column(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("HomeNavRail"));
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    if (_home) {
        _home->menuList.subscribe(this, [this] { rebuild(); });
        _home->currentIndex.subscribe(this, [this] { rebuild(); });
    }
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &HomeNavRail::rebuild);
    rebuild();
}

HomeNavItem* HomeNavRail::buildNavItem(int position, const QString& name, const QString& iconPath) {
    const bool selected = _home && position == _home->currentIndex();
    auto* item = new HomeNavItem(position, name, iconPath, selected, this);
    // The handler holds the controller weakly and does not touch the rail, so a tap after the
    // controller has gone does nothing.
    QPointer<HomeController> home = _home;
    item->onTap = [home, position] {
        if (home) home->onItemTapped(position);
    };
    return item;
}

void HomeNavRail::rebuild() {
    setFixedWidth(kRail.width.px());
    // The logo is taken out first so that clearing the column leaves it alone and the same label
    // can be added again.
    _column->removeWidget(_logo);
    clearLayout(_column);
    // These are plain pointers to the items just cleared from the column, so the list must be
    // emptied with it.
    _items.clear();
    const QSize logoSize(kRail.logoWidth.px(), kRail.logoHeight.px());
    _logo->setFixedSize(logoSize);
    _logo->setPixmap(Assets::pixmap(QStringLiteral("assets/images/home_logo.png"), logoSize, devicePixelRatioF()));
    _column->addSpacing(kRail.logoTop.px());
    _column->addWidget(_logo, 0, Qt::AlignHCenter);
    _column->addSpacing(kRail.logoToItems.px());
    if (_home) {
        // A label without a drawing of its own gets the neutral icon.
        for (int i = 0; i < _home->menuList.size(); ++i) {
            // Name and label may be absent. An absent name becomes an empty one, which
            // paintEvent() leaves out.
            const auto& entry = _home->menuList[i];
            const QString icon = Assets::menuIcon(entry.label.value_or(QString()), i == _home->currentIndex());
            HomeNavItem* item = buildNavItem(i, entry.name.value_or(QString()), icon);
            _items.append(item);
            _column->addWidget(item, 0, Qt::AlignHCenter);
            _column->addSpacing(kRail.itemGap.px());
        }
    }
    // Takes the spare height, so that the items stay together under the logo.
    _column->addStretch();
}
