/*
 * Draws a tappable text that is either the request label or the seconds left; the countdown runs
 * elsewhere and is pushed in through setCounting.
 */
#include "pages/login/code_link.h"

#include "common/app_fonts.h"

#include <QPainter>

CodeLink::CodeLink(const LoginStyle::CodeLinkLook& look, QWidget* parent) : Tappable(parent), _look(look) {
    setFixedWidth(look.width);
    setCursor(Qt::PointingHandCursor);
    onTap = [this] {
        // Checked at the time of the tap, so onRequest can stay set during a countdown.
        if (!_counting && onRequest) onRequest();
    };
}

// The seconds show only while counting is true.
void CodeLink::setCounting(bool counting, int secondsLeft) {
    _counting = counting;
    _secondsLeft = secondsLeft;
    setCursor(counting ? Qt::ArrowCursor : Qt::PointingHandCursor);
    update();
}

QString CodeLink::text() const {
    return _counting ? QString::number(_secondsLeft) + QStringLiteral(" 秒") : QStringLiteral("获取验证码");
}

void CodeLink::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(AppFonts::font(AppFonts::kRegular, _look.fontSize));
    p.setPen(QColor::fromRgba(_counting ? _look.counting : _look.idle));
    p.drawText(rect(), Qt::AlignCenter, text());
}
