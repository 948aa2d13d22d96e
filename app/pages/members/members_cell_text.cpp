/*
 * Paints its line directly and cuts it anew from the full text at each paint, so a cell that
 * widens shows more again.
 */
#include "pages/members/members_cell_text.h"

#include "common/screen_util.h"
#include "pages/members/members_page_style.h"

#include <QPainter>

MembersCellText::MembersCellText(QString text, TextStyle style, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _style(std::move(style)) {
    // Mouse events pass through the text, so a tap on it reaches the widget below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRect MembersCellText::textRect() const {
    const int padding = su::wi(MembersStyle::kCellPaddingX);
    return rect().adjusted(padding, 0, -padding, 0);
}

QString MembersCellText::shownText() const {
    // A cell narrower than its two paddings would give a negative width; it counts as 0.
    return QFontMetricsF(_style.font).elidedText(_text, Qt::ElideRight, qMax(0, textRect().width()));
}

void MembersCellText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(_style.font);
    painter.setPen(_style.color);
    painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}
