/*
 * Builds the row of widgets at the top of the home window and keeps it in step with the
 * controller's observables. Changes of the display name, the print-request object, its count and
 * the two update flags arrive as callbacks that rewrite one widget each. Sizes take a separate
 * path: each change of the screen scale runs applySizes, which lays the whole row out again. The
 * two slots stay in the row for the bar's whole life, so their contents can be set or replaced
 * without touching the layout.
 */
#include "pages/home/home_top_bar.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/widget/clear_layout.h"
#include "common/widget/tap_area.h"
#include "pages/home/home_controller.h"
#include "pages/home/home_page_style.h"
#include "pages/home/home_print_entry.h"
#include "pages/home/print_requests.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

using namespace HomeStyle;

namespace {
// A window button: its drawing centred in a box that takes the taps.
TapArea* windowButton(const QString& objectName, QWidget* parent) {
    auto* box = new TapArea(parent);
    box->setObjectName(objectName);
    box->setCursor(Qt::PointingHandCursor);
    auto* icon = new QLabel(box);
    icon->setObjectName(QStringLiteral("icon"));
    // Presses on the drawing pass through to the box; otherwise the label, which covers its
    // middle, would receive them first.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(icon, 0, Qt::AlignCenter);
    return box;
}

// Must be given a box made by windowButton, since the label is found by its object name. The box,
// and so the tap region, may be larger than the icon, and the pixmap is requested for the box's
// own pixel ratio.
void sizeWindowButton(TapArea* box, QSize size, const QString& asset) {
    box->setFixedSize(size);
    const QSize icon(kTopBar.windowIcon.px(), kTopBar.windowIcon.px());
    auto* label = box->findChild<QLabel*>(QStringLiteral("icon"));
    label->setFixedSize(icon);
    label->setPixmap(Assets::pixmap(asset, icon, box->devicePixelRatioF()));
}

QWidget* slot(QWidget* parent) {
    auto* s = new QWidget(parent);
    auto* layout = new QHBoxLayout(s);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return s;
}
}

void HomeUserBadge::setText(QString text) {
    _text = std::move(text);
    update();
}

void HomeUserBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::color(AppColors::kTheme));
    painter.drawEllipse(QRectF(rect()));
    // The pen was switched off so the ellipse has no outline; without setting one again the text
    // would not be drawn.
    painter.setPen(Qt::white);
    painter.setFont(AppFonts::font(AppFonts::kRegular, kTopBar.badgeFont.scaled()));
    painter.drawText(rect(), Qt::AlignCenter, _text);
}

HomeTopBar::HomeTopBar(HomeController* home, QWidget* parent)
    : QWidget(parent),
      _home(home),
      _row(new QHBoxLayout(this)),
      _badge(new HomeUserBadge(this)),
      _storeSlot(slot(this)),
      _bannerSlot(slot(this)),
      _print(new HomePrintEntry(this)),
      _minimise(windowButton(QStringLiteral("MinimiseButton"), this)),
      _close(windowButton(QStringLiteral("CloseButton"), this)) {
    setObjectName(QStringLiteral("HomeTopBar"));
    _badge->setObjectName(QStringLiteral("UserBadge"));
    _storeSlot->setObjectName(QStringLiteral("StoreSlot"));
    _bannerSlot->setObjectName(QStringLiteral("UpdateBannerSlot"));
    _row->setContentsMargins(0, 0, 0, 0);
    _row->setSpacing(0);
    _bannerSlot->hide();
    // Without a controller the bar still lays itself out, with the banner slot hidden.
    if (_home) {
        _home->displayName.subscribe(this, [this] { _badge->setText(_home->displayName()); });
        _home->printRequests.subscribe(this, [this] { followPrintRequests(); });
        _home->update.showUpdateBanner.subscribe(this, [this] { showBannerIfDue(); });
        _home->update.hasNewVersion.subscribe(this, [this] { showBannerIfDue(); });
        // Name and count are read once here to show what the controller already holds. The banner
        // needs no such call, as no banner has been set yet.
        _badge->setText(_home->displayName());
        followPrintRequests();
    }
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &HomeTopBar::applySizes);
    applySizes();
}

// The layout reparents the selector to the slot. Null leaves the slot empty at its fixed width, so
// the row does not shift.
void HomeTopBar::setStoreSelector(QWidget* selector) {
    if (_storeSelector) _storeSelector->deleteLater();
    _storeSelector = selector;
    if (selector) _storeSlot->layout()->addWidget(selector);
}

void HomeTopBar::setUpdateBanner(QWidget* banner) {
    if (_banner) _banner->deleteLater();
    _banner = banner;
    if (banner) _bannerSlot->layout()->addWidget(banner);
    // Having a banner is itself one of the conditions, so the slot is judged again after each
    // change.
    showBannerIfDue();
}

// Two levels are followed: the controller's current request object, and the count inside it. When
// the object changes, the old count subscription is dropped first, so that a former object cannot
// overwrite the new number. With no object the count is 0.
void HomeTopBar::followPrintRequests() {
    disconnect(_printCount);
    PrintRequests* requests = _home ? _home->printRequests() : nullptr;
    _print->setCount(requests ? requests->printMessageCount() : 0);
    if (requests)
        _printCount = requests->printMessageCount.subscribe(this, [this, requests] {
            _print->setCount(requests->printMessageCount());
        });
}

void HomeTopBar::showBannerIfDue() {
    // All four must hold: with a new version known but showUpdateBanner false, the slot is hidden
    // and the stretch before it takes up the room.
    const bool due = _home && _banner && _home->update.showUpdateBanner() && _home->update.hasNewVersion();
    _bannerSlot->setVisible(due);
}

void HomeTopBar::applySizes() {
    setFixedHeight(kTopBar.height.px());
    // The row is emptied before it is refilled below, because the spacings and the stretch are
    // added anew on each run and would otherwise pile up with each scale change.
    takeLayoutItems(_row);
    _badge->setFixedSize(kTopBar.badgeWidth.px(), kTopBar.badgeHeight.px());
    _storeSlot->setFixedWidth(kTopBar.storeSelectorWidth.px());
    _print->applySizes();
    sizeWindowButton(_minimise, QSize(kTopBar.minimiseWidth.px(), kTopBar.minimiseHeight.px()),
                     QStringLiteral("assets/images/small.png"));
    sizeWindowButton(_close, QSize(kTopBar.closeSize.px(), kTopBar.closeSize.px()),
                     QStringLiteral("assets/images/window_close.png"));

    _row->addSpacing(kTopBar.leadSpace.px());
    _row->addWidget(_badge, 0, Qt::AlignVCenter);
    _row->addWidget(_storeSlot, 0, Qt::AlignVCenter);
    _row->addStretch(1);
    _row->addWidget(_bannerSlot, 0, Qt::AlignVCenter);
    _row->addSpacing(kTopBar.bannerToPrint.px());
    _row->addWidget(_print, 0, Qt::AlignVCenter);
    _row->addSpacing(kTopBar.printToWindowButtons.px());
    _row->addWidget(_minimise, 0, Qt::AlignVCenter);
    _row->addWidget(_close, 0, Qt::AlignVCenter);
}

void HomeTopBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // fromRgba keeps the alpha of the constant, which the plain QRgb constructor of QColor would
    // ignore.
    painter.fillRect(rect(), QColor::fromRgba(kBackground));
}
