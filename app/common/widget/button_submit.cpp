#include "common/widget/button_submit.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/screen_util.h"

#include <QPainter>

ButtonSubmit::ButtonSubmit(Args args, QWidget* parent) : Tappable(parent) {
    setObjectName(QStringLiteral("ButtonSubmit"));
    setCursor(Qt::PointingHandCursor);
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, qOverload<>(&QWidget::update));
    setArgs(std::move(args));
}

void ButtonSubmit::setArgs(Args args) {
    _args = std::move(args);
    onTap = _args.onTap;
    setFixedSize(sizeHint());
    update();
}

QSize ButtonSubmit::sizeHint() const {
    return QSize(qRound(_args.width) + _args.margin.left() + _args.margin.right(),
                 qRound(_args.height) + _args.margin.top() + _args.margin.bottom());
}

QRect ButtonSubmit::boxRect() const { return rect().marginsRemoved(_args.margin); }

void ButtonSubmit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::color(AppColors::kTheme));
    const double radius = su::r(kRadius);
    painter.drawRoundedRect(QRectF(boxRect()), radius, radius);
    painter.setFont(AppFonts::defaultFont(su::sp(kFontSize)));
    painter.setPen(Qt::white);
    painter.drawText(boxRect(), Qt::AlignCenter | Qt::TextSingleLine, _args.text);
}
