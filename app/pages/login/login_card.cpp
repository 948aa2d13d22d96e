/*
 * Paints a bordered, rounded card of fixed size and leaves its shadow to a graphics effect.
 */
#include "pages/login/login_card.h"

#include "pages/login/login_style.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>

using namespace LoginStyle;

LoginCard::LoginCard(QWidget* parent) : QWidget(parent) {
    setFixedSize(page::kCard.size);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(page::kCard.shadowBlur);
    shadow->setOffset(0, page::kCard.shadowOffsetY);
    shadow->setColor(QColor::fromRgba(page::kCard.shadow));
    // The widget takes ownership of the effect, which derives the shadow from what paintEvent
    // draws, rounded corners included.
    setGraphicsEffect(shadow);
}

void LoginCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromRgba(page::kCard.border), 1));
    p.setBrush(QColor::fromRgba(page::kCard.fill));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), page::kCard.radius, page::kCard.radius);
}
