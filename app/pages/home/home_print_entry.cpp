/*
 * Paints a rounded button and a round count badge by hand and lays them out as overlapping
 * children of one fixed-size box. Sizes, fonts and radii are read from the style at the current
 * scale: geometry in applySizes(), the rest at each paint. A scale change therefore needs
 * applySizes() again, while a new count only needs setCount().
 */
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
    painter.drawRoundedRect(QRectF(rect()), kPrintEntry.buttonRadius.scaled(), kPrintEntry.buttonRadius.scaled());

    const QFont font = AppFonts::font(AppFonts::kRegular, kPrintEntry.font.scaled());
    const QFontMetrics metrics(font);
    const QSize icon(kPrintEntry.icon.px(), kPrintEntry.icon.px());
    const int gap = kPrintEntry.iconGap.px();
    const int textWidth = metrics.horizontalAdvance(kText);
    // Icon, gap and text are centred as one group: with a width of 105, icon 20, gap 4 and text
    // 56, left is 25 / 2 = 12.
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
    painter.setBrush(QColor::fromRgba(kPrintEntry.countFill));
    painter.drawEllipse(QRectF(rect()));
    painter.setPen(Qt::white);
    painter.setFont(AppFonts::font(AppFonts::kRegular, kPrintEntry.countFont.scaled()));
    painter.drawText(rect(), Qt::AlignCenter, _text);
}

HomePrintEntry::HomePrintEntry(QWidget* parent)
    : QWidget(parent), _button(new HomePrintButton(this)), _badge(new HomePrintCount(this)) {
    _button->setObjectName(QStringLiteral("PrintRequestButton"));
    _button->setCursor(Qt::PointingHandCursor);
    // The badge overlaps the button, so a tap on the shared part must pass through to the button.
    _badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    _badge->hide();
    applySizes();
}

void HomePrintEntry::setCount(qint64 count) {
    _badge->setCount(count);
    // Only 0 hides the badge; a negative count would show.
    _badge->setVisible(count != 0);
    _badge->raise();
}

void HomePrintEntry::applySizes() {
    // Comes first because both children are placed from the right edge by width(). At design size
    // the button spans 0 to 105 and the badge 95 to 115.
    setFixedSize(kPrintEntry.boxWidth.px(), kPrintEntry.boxHeight.px());
    const QSize button(kPrintEntry.buttonWidth.px(), kPrintEntry.buttonHeight.px());
    _button->setGeometry(width() - kPrintEntry.buttonRight.px() - button.width(), kPrintEntry.buttonTop.px(), button.width(),
                         button.height());
    const QSize badge(kPrintEntry.countWidth.px(), kPrintEntry.countHeight.px());
    _badge->setGeometry(width() - badge.width(), 0, badge.width(), badge.height());
    // Setting an unchanged geometry repaints nothing, yet fonts and radius may have changed with
    // the scale.
    _button->update();
    _badge->update();
}
