/*
 * Lays out and paints a filter inside a header cell. `textWidth` decides how much room the text
 * gets, and `fieldRect`, `placeIcon` and the painting all build on it, so background, text and
 * icon stay aligned. The choice logic is the base's; this class turns its arguments into a
 * `Choice` and passes it on, first through `start` and then through `setArgs`.
 */
#include "common/widget/table/members_filter_pop.h"

#include <QPainter>

MembersFilterPop::MembersFilterPop(Args args, QWidget* parent)
    : FilterField({.width = kMenuWidth, .gap = kMenuGap, .opensAboveInLowerHalf = true}, parent),
      _args(std::move(args)) {
    setObjectName(QStringLiteral("MembersFilterPop"));
    // Centred on the cell, then moved so that its left edge meets the cell's.
    setMenuShift([this] { return -qRound((_args.fieldWidth - kMenuWidth.scaled()) / 2); });
    start(choiceOf(_args));
}

FilterField::Choice MembersFilterPop::choiceOf(const Args& args) {
    return {.selectIndex = args.selectIndex,
            .onSelect = args.onSelect,
            .text = args.text,
            .itemCount = args.itemCount,
            .itemText = args.itemText};
}

void MembersFilterPop::setArgs(Args args) {
    // Stored first; the menu shift reads `fieldWidth` from here whenever it is asked, so a new
    // cell width needs no new shift function.
    _args = std::move(args);
    setChoice(choiceOf(_args));
}

// The text gives way so that the icon stays in the cell. In a cell 80 wide with paddings of 6 and
// an icon of 19, the room is 80 - 12 - 19 = 49: text of 30 keeps 30, text of 70 is cut to 49.
int MembersFilterPop::textWidth() const {
    const int iconWidth = icon() ? icon()->width() : 0;
    const int room = qMax(0, width() - 2 * kPaddingX.px() - iconWidth);
    const int wanted = qCeil(QFontMetricsF(textFont()).horizontalAdvance(shownText()));
    return qMin(wanted, room);
}

QRect MembersFilterPop::fieldRect() const {
    const int iconWidth = icon() ? icon()->width() : 0;
    const int lineHeight = qMax(qCeil(kFontSize.scaled()), icon() ? icon()->height() : 0);
    // The taller of font size and icon sets the line: 16 plus two paddings of 3 is 22, which in a
    // cell 40 high starts at 9.
    const int h = qMin(height(), lineHeight + 2 * kPaddingY.px());
    const int w = qMin(width(), textWidth() + iconWidth + 2 * kPaddingX.px());
    return QRect(0, (height() - h) / 2, w, h);
}

void MembersFilterPop::placeIcon() {
    if (!icon()) return;
    const QRect field = fieldRect();
    icon()->move(field.left() + kPaddingX.px() + textWidth(), field.top() + (field.height() - icon()->height()) / 2);
}

QSize MembersFilterPop::sizeHint() const { return QSize(qRound(_args.fieldWidth), fieldRect().height()); }

void MembersFilterPop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect field = fieldRect();
    if (isActive()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::color(kActiveBackground));
        const double radius = kRadius.scaled();
        painter.drawRoundedRect(field, radius, radius);
    }
    paintText(painter, QRect(field.left() + kPaddingX.px(), field.top(), textWidth(), field.height()));
}
