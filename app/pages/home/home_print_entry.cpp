#include "pages/home/home_print_entry.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "pages/home/home_page_style.h"

#include <QPainter>

using namespace HomeStyle;

void HomePrintButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::color(AppColors::kTheme));
    painter.drawRoundedRect(QRectF(rect()), su::r(kPrintButtonRadius), su::r(kPrintButtonRadius));

    const QFont font = AppFonts::font(AppFonts::kRegular, su::sp(kPrintFont));
    const QFontMetrics metrics(font);
    const QSize icon(su::wi(kPrintIcon), su::wi(kPrintIcon));
    const int gap = su::wi(kPrintIconGap);
    const int textWidth = metrics.horizontalAdvance(kText);
    const int left = (width() - icon.width() - gap - textWidth) / 2;
    painter.drawPixmap(QRect(QPoint(left, (height() - icon.height()) / 2), icon),
                       Assets::pixmap(QStringLiteral("assets/images/print_list.png"), icon, devicePixelRatioF()));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(left + icon.width() + gap, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, kText);
}

void HomePrintCount::setCount(qint64 count) {
    _text = QString::number(count);
    update();
}

void HomePrintCount::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kCountFill));
    painter.drawEllipse(QRectF(rect()));
    painter.setPen(Qt::white);
    painter.setFont(AppFonts::font(AppFonts::kRegular, su::sp(kCountFont)));
    painter.drawText(rect(), Qt::AlignCenter, _text);
}

HomePrintEntry::HomePrintEntry(QWidget* parent)
    : QWidget(parent), _button(new HomePrintButton(this)), _badge(new HomePrintCount(this)) {
    _button->setObjectName(QStringLiteral("PrintRequestButton"));
    _button->setCursor(Qt::PointingHandCursor);
    _badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    _badge->hide();
    relayout();
}

void HomePrintEntry::setCount(qint64 count) {
    _badge->setCount(count);
    _badge->setVisible(count != 0);
    _badge->raise();
}

void HomePrintEntry::relayout() {
    setFixedSize(su::wi(kPrintBoxWidth), su::hi(kPrintBoxHeight));
    const QSize button(su::wi(kPrintButtonWidth), su::hi(kPrintButtonHeight));
    _button->setGeometry(width() - su::wi(kPrintButtonRight) - button.width(), su::hi(kPrintButtonTop), button.width(),
                         button.height());
    const QSize badge(su::wi(kCountSize), su::hi(kCountSize));
    _badge->setGeometry(width() - badge.width(), 0, badge.width(), badge.height());
    _button->update();
    _badge->update();
}
