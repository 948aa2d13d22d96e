#include "pages/login/login_button.h"

#include "common/app_fonts.h"
#include "pages/login/login_style.h"

#include <QPainter>
#include <QVariantAnimation>

using namespace LoginStyle;

LoginButton::LoginButton(QWidget* parent) : Tappable(parent), _spin(new QVariantAnimation(this)) {
    setFixedHeight(page::kButtonHeight);
    setCursor(Qt::PointingHandCursor);
    _spin->setStartValue(0.0);
    _spin->setEndValue(360.0);
    _spin->setDuration(1000);
    _spin->setLoopCount(-1);
    connect(_spin, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void LoginButton::setReady(bool ready) {
    _ready = ready;
    update();
}

void LoginButton::setLoading(bool loading) {
    _loading = loading;
    if (loading)
        _spin->start();
    else
        _spin->stop();
    update();
}

QColor LoginButton::fillColor() const {
    QColor fill = QColor::fromRgba(kButton);
    if (!_ready) fill.setAlphaF(kButtonDimmedOpacity);
    return fill;
}

void LoginButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fillColor());
    p.drawRoundedRect(rect(), page::kButtonRadius, page::kButtonRadius);
    if (_loading) {
        const QRectF ring(width() / 2.0 - page::kSpinnerSize / 2.0, height() / 2.0 - page::kSpinnerSize / 2.0,
                          page::kSpinnerSize, page::kSpinnerSize);
        p.setPen(QPen(Qt::white, page::kSpinnerWidth, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const int start = -qRound(_spin->currentValue().toDouble() * 16);
        p.drawArc(ring.adjusted(1, 1, -1, -1), start, 270 * 16);
        return;
    }
    p.setPen(Qt::white);
    p.setFont(AppFonts::font(AppFonts::kRegular, page::kButtonTextSize));
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("登录"));
}
