/*
 * Paints one of two images for an optional bool, and takes its size anew whenever `ScreenUtil`
 * signals a change.
 */
#include "common/widget/custom_checkbox.h"

#include "common/assets.h"
#include "common/screen_util.h"

#include <QPainter>

CustomCheckbox::CustomCheckbox(std::optional<bool> value, std::function<void()> tap, QWidget* parent)
    : Tappable(parent), _value(value) {
    setObjectName(QStringLiteral("CustomCheckbox"));
    setCursor(Qt::PointingHandCursor);
    onTap = std::move(tap);
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &CustomCheckbox::relayout);
    relayout();
}

// Only stores and repaints. It does not run `onTap`, so the parent can call it from the tap
// handler without a loop.
void CustomCheckbox::setValue(std::optional<bool> value) {
    _value = value;
    update();
}

void CustomCheckbox::relayout() {
    setFixedSize(kWidth.px(), kHeight.px());
    update();
}

void CustomCheckbox::paintEvent(QPaintEvent*) {
    // Scaled to fit: the image keeps its proportions inside the box.
    const int side = qMin(width(), height());
    // The square is centred on both axes: a box 20 wide and 16 high gives side 16, left 2 and top
    // 0.
    const QRect target((width() - side) / 2, (height() - side) / 2, side, side);
    const QPixmap pixmap = Assets::pixmap(image(), target.size(), devicePixelRatioF());
    if (pixmap.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, pixmap);
}
