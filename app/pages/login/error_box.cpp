/*
 * Draws a rounded box with an icon and a wrapped text beside it. shownLines does the wrapping for
 * both the painting and outside callers, using the width from textRect, so the lines follow the
 * current widget size.
 */
#include "pages/login/error_box.h"

#include "common/app_fonts.h"
#include "common/assets.h"

#include <QPainter>
#include <QTextLayout>

ErrorBox::ErrorBox(const LoginStyle::ErrorBoxLook& look, QWidget* parent) : QWidget(parent), _look(look) {
    setFixedHeight(look.height);
}

void ErrorBox::setText(const QString& text) {
    _text = text;
    update();
}

QRect ErrorBox::textRect() const {
    // With a padding of 10, an icon 16 wide and a gap of 6, the text starts at 32 and ends 10
    // before the right edge.
    const int left = _look.padding + _look.icon.width() + _look.iconGap;
    return rect().adjusted(left, 0, -_look.padding, 0);
}

QStringList ErrorBox::shownLines() const {
    const QFont font = AppFonts::font(AppFonts::kRegular, _look.fontSize);
    const QFontMetricsF metrics(font);
    const double width = textRect().width();
    QTextLayout layout(_text, font);
    layout.beginLayout();
    QStringList lines;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // The width decides how much text the line takes, so it must be set before textLength is
        // read.
        line.setLineWidth(width);
        if (lines.size() == _look.maxLines - 1) {
            // The last allowed line takes the rest, cut where it overflows.
            lines << metrics.elidedText(_text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        lines << _text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

void ErrorBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor border = QColor::fromRgba(LoginStyle::kError);
    border.setAlphaF(LoginStyle::kErrorBorderOpacity);
    p.setPen(QPen(border, 1));
    p.setBrush(QColor::fromRgba(LoginStyle::kErrorFill));
    // A pen 1 wide is centred on its path; the inset of half a pixel keeps the whole border inside
    // the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), _look.radius, _look.radius);

    const QRect icon(QPoint(_look.padding, (height() - _look.icon.height()) / 2), _look.icon);
    p.drawPixmap(icon, Assets::pixmap(QStringLiteral("assets/images/login_error.png"), _look.icon, devicePixelRatioF()));

    const QFont font = AppFonts::font(AppFonts::kRegular, _look.fontSize);
    p.setFont(font);
    p.setPen(QColor::fromRgba(LoginStyle::kError));
    const QStringList lines = shownLines();
    const double lineHeight = QFontMetricsF(font).height();
    const QRect area = textRect();
    // Centres the block of lines: in an area 40 high, two lines of 16 start at (40 - 32) / 2 = 4
    // and 20.
    double y = area.top() + (area.height() - lineHeight * lines.size()) / 2;
    for (const QString& line : lines) {
        p.drawText(QRectF(area.left(), y, area.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
}
