/*
 * Draws one image asset at a size that follows the screen units and optionally acts as a button.
 * Each unit change fixes the widget's size again, and painting asks Assets for a pixmap of exactly
 * that size. A tap is a left press followed by a release inside the widget; without a tap action,
 * mouse events take QWidget's default path.
 */
#include "common/widget/asset_image.h"

#include "common/assets.h"
#include "common/screen_util.h"

#include <QMouseEvent>
#include <QPainter>

AssetImage::AssetImage(QString asset, double side, double leftGap, QWidget* parent)
    : QWidget(parent), _asset(std::move(asset)), _width(side), _height(side), _leftGap(leftGap) {
    setObjectName(QStringLiteral("AssetImage"));
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &AssetImage::relayout);
    relayout();
}

AssetImage* AssetImage::sized(QString asset, double width, double height, QWidget* parent) {
    auto* image = new AssetImage(std::move(asset), width, 0, parent);
    // The constructor has already fixed a square size, so the layout must run again once the
    // height and its scaling rule are replaced.
    image->_height = height;
    image->_heightByWidth = false;
    image->relayout();
    return image;
}

void AssetImage::setAsset(const QString& asset) {
    if (asset == _asset) return;
    _asset = asset;
    update();
}

void AssetImage::setOnTap(std::function<void()> onTap) {
    _onTap = std::move(onTap);
    setCursor(_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void AssetImage::relayout() {
    setFixedSize(sizeHint());
    update();
}

// A square image scales both sides by the width factor and so stays square; one from sized()
// scales its height separately. In a 960 x 1080 window a side of 20 gives 10 x 10, while sized()
// with 20 x 20 gives 10 x 20.
QRect AssetImage::imageRect() const {
    return QRect(su::wi(_leftGap), 0, su::wi(_width), _heightByWidth ? su::wi(_height) : su::hi(_height));
}

QSize AssetImage::sizeHint() const {
    const QRect image = imageRect();
    // right() is the last column inside, so adding 1 gives the left gap plus the image width.
    return QSize(image.right() + 1, image.height());
}

void AssetImage::paintEvent(QPaintEvent*) {
    const QRect target = imageRect();
    const QPixmap pixmap = Assets::pixmap(_asset, target.size(), devicePixelRatioF());
    // An asset that cannot be drawn leaves the area blank but keeps its place in the layout.
    if (pixmap.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, pixmap);
}

void AssetImage::mousePressEvent(QMouseEvent* event) {
    if (!_onTap) return QWidget::mousePressEvent(event);
    _pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void AssetImage::mouseReleaseEvent(QMouseEvent* event) {
    if (!_onTap) return QWidget::mouseReleaseEvent(event);
    event->accept();
    // The gap left of the image belongs to rect() and so counts as part of the tap area.
    const bool tapped = _pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    _pressed = false;
    // The action may rebuild the owner and with it this image.
    if (!tapped) return;
    // A local copy keeps the callable alive if the call destroys this widget or replaces _onTap;
    // no member is touched afterwards.
    const auto tap = _onTap;
    tap();
}

void AssetImage::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a quick pair is a press of its own: its release
    // is a tap like any other (a stepper counts both).
    if (!_onTap) return QWidget::mouseDoubleClickEvent(event);
    mousePressEvent(event);
}
