/*
 * Paints a cell's text, cutting it anew at each paint, so a change of width needs no stored
 * result. The resolved style is kept and rebuilt from the look when the screen units change. Mouse
 * events pass through to the widget below.
 */
#include "common/widget/table/members_cell_text.h"

#include "common/screen_util.h"

#include <QPainter>

MembersCellText::MembersCellText(QString text, TableLooks::TextLook look, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _look(look) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &MembersCellText::applySizes);
}

void MembersCellText::applySizes() {
    _style = _look.style();
    update();
}

QRect MembersCellText::textRect() const {
    const int padding = TableLooks::kCellPaddingX.px();
    return rect().adjusted(padding, 0, -padding, 0);
}

QString MembersCellText::shownText() const {
    // A cell narrower than its two paddings gives a negative width, such as 15 - 20 = -5, which
    // counts as 0.
    return QFontMetricsF(_style.font).elidedText(_text, Qt::ElideRight, qMax(0, textRect().width()));
}

void MembersCellText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(_style.font);
    painter.setPen(_style.color);
    painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}
