/*
 * Paints a white button whose border and label share one colour, all in the paint handler. The
 * constructor without a look delegates to the other, which stores the tap action and fixes the
 * size. That size is taken as given and only rounded, while border, corners and font are scaled at
 * each paint, so a change of scale needs just a repaint.
 */
#include "common/widget/border_line_button.h"

#include "common/screen_util.h"
#include "common/style_res.h"

#include <QPainter>

BorderLineButton::BorderLineButton(double width, double height, std::function<void()> tap, QWidget* parent)
    : BorderLineButton(Look{}, width, height, std::move(tap), parent) {}

BorderLineButton::BorderLineButton(Look look, double width, double height, std::function<void()> tap, QWidget* parent)
    : Tappable(parent), _look(std::move(look)) {
    setObjectName(QStringLiteral("BorderLineButton"));
    setCursor(Qt::PointingHandCursor);
    onTap = std::move(tap);
    setButtonSize(width, height);
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, qOverload<>(&QWidget::update));
}

void BorderLineButton::setButtonSize(double width, double height) {
    setFixedSize(qRound(width), qRound(height));
}

void BorderLineButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double border = kBorderWidth.scaled();
    painter.setPen(QPen(AppColors::color(_look.color), border));
    painter.setBrush(Qt::white);
    const double radius = _look.radius.scaled();
    // The pen is centred on its path, so the outline moves in by half its width: a border of 2
    // drawn on the edge would lose 1 pixel.
    const double inset = border / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
    const TextStyle style = StyleRes::make(_look.color, _look.fontSize.value, _look.family);
    painter.setFont(style.font);
    painter.setPen(style.color);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, _look.text);
}
