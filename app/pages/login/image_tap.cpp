/*
 * Paints an image asset across a fixed-size tappable widget and repaints when the path changes.
 */
#include "pages/login/image_tap.h"

#include "common/assets.h"

#include <QPainter>

ImageTap::ImageTap(const QString& assetPath, QSize size, QWidget* parent) : Tappable(parent), _asset(assetPath) {
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
}

void ImageTap::setAsset(const QString& assetPath) {
    if (_asset == assetPath) return;
    _asset = assetPath;
    update();
}

void ImageTap::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The pixel ratio is passed for high-density screens.
    p.drawPixmap(rect(), Assets::pixmap(_asset, size(), devicePixelRatioF()));
}
