/*
 * Lays out and paints a label from a Look handed over at construction. boxSize() adds up padding,
 * icon and text, sizeHint() puts the margin around that, and relayout() fixes the widget to the
 * result, once at construction and again on a ScreenUtil change. paintEvent() goes through the
 * same parts from left to right, so a change to the sums in boxSize() needs its match there.
 */
#include "pages/members/provider/member_tag.h"

#include "common/assets.h"
#include "common/screen_util.h"

#include <QPainter>

MemberTag::MemberTag(Look look, QWidget* parent) : QWidget(parent), _look(std::move(look)) {
    setObjectName(QStringLiteral("MemberTag"));
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &MemberTag::relayout);
    relayout();
}

QColor MemberTag::textColor() const { return _look.style ? _look.style().color : QColor(); }

QMargins MemberTag::margin() const {
    return QMargins(su::wi(_look.margin.left), su::hi(_look.margin.top), su::wi(_look.margin.right),
                    su::hi(_look.margin.bottom));
}

// The strut wins over the style's own line height when both are set.
double MemberTag::textLineHeight() const {
    if (_look.strut) return _look.strut().lineHeight();
    return _look.style ? _look.style().lineHeight() : 0;
}

// Icon and text add to the width, but only the taller of them sets the height. At a scale of 1,
// padding 6, an icon of 16 and a text 24 wide give 12 + 16 + 24 = 52.
QSize MemberTag::boxSize() const {
    double width = 2 * su::w(_look.paddingX);
    double content = 0;
    if (!_look.icon.isEmpty()) {
        width += su::w(_look.iconSide);
        content = su::w(_look.iconSide);
    }
    // A text without a style has no font to measure with, so it takes no room here and
    // paintEvent() skips it by the same test.
    if (!_look.text.isEmpty() && _look.style) {
        width += QFontMetricsF(_look.style().font).horizontalAdvance(_look.text);
        content = qMax(content, textLineHeight());
    }
    return QSize(qCeil(width), qCeil(content + 2 * su::h(_look.paddingY)));
}

QRect MemberTag::boxRect() const { return QRect(QPoint(0, 0), boxSize()).translated(margin().left(), margin().top()); }

QSize MemberTag::sizeHint() const { return boxSize().grownBy(margin()); }

void MemberTag::relayout() {
    setFixedSize(sizeHint());
    update();
}

void MemberTag::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect box = boxRect();
    if (_look.background.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(_look.background);
        const double radius = su::r(_look.radius);
        painter.drawRoundedRect(QRectF(box), radius, radius);
    }
    QRectF content = QRectF(box).adjusted(su::w(_look.paddingX), su::h(_look.paddingY), -su::w(_look.paddingX),
                                          -su::h(_look.paddingY));
    if (!_look.icon.isEmpty()) {
        const double side = su::w(_look.iconSide);
        const QRectF target(content.left(), content.center().y() - side / 2, side, side);
        const QPixmap pixmap = Assets::pixmap(_look.icon, target.size().toSize(), devicePixelRatioF());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!pixmap.isNull()) painter.drawPixmap(target.toRect(), pixmap);
        // Moving the left edge past the icon centres the text in what remains, not in the whole
        // box.
        content.setLeft(content.left() + side);
    }
    if (!_look.text.isEmpty() && _look.style) {
        const TextStyle style = _look.style();
        painter.setFont(style.font);
        painter.setPen(style.color);
        painter.drawText(content, Qt::AlignCenter, _look.text);
    }
}
