/*
 * Paints a track and its done part inside one rounded clip, and keeps the accessible description
 * equal to the painted share.
 */
#include "common/widget/update_dialog/update_progress_bar.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

UpdateProgressBar::UpdateProgressBar(QRgb track, QRgb fill, QWidget* parent)
    : QWidget(parent), _track(QColor::fromRgba(track)), _fill(QColor::fromRgba(fill)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setProgress(0);
}

void UpdateProgressBar::setProgress(double progress) {
    // NaN would pass through clamp unchanged, so it is caught first; infinity also becomes 0, not
    // 1.
    _progress = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    setAccessibleDescription(QString::number(_progress * 100.0) + QLatin1Char('%'));
    update();
}

void UpdateProgressBar::setRadius(double radius) {
    _radius = radius;
    update();
}

void UpdateProgressBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), _radius, _radius);
    p.setClipPath(box);
    p.fillRect(rect(), _track);
    // At 0.5 a bar 300 wide is filled up to 150. The clip rounds the outer corners, while the
    // fill's moving edge stays straight.
    p.fillRect(QRectF(0, 0, width() * _progress, height()), _fill);
}
