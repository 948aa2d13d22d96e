#include "pages/login/login_card.h"

#include "pages/login/login_style.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>

using namespace LoginStyle;

LoginCard::LoginCard(QWidget* parent) : QWidget(parent) {
    setFixedSize(page::kCard);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(page::kCardShadowBlur);
    shadow->setOffset(0, page::kCardShadowOffsetY);
    shadow->setColor(QColor::fromRgba(page::kCardShadow));
    setGraphicsEffect(shadow);
}

void LoginCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromRgba(page::kCardBorder), 1));
    p.setBrush(QColor::fromRgba(page::kCardFill));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), page::kCardRadius, page::kCardRadius);
}
