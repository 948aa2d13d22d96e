/*
 * Adapts the page's arguments to the shared filter field and draws the box around it. choiceOf
 * translates the arguments both at the start and on each setArgs, while the base supplies the icon
 * and the text painting.
 */
#include "pages/arrange_course/provider/arrange_course_filter_pop.h"

#include <QPainter>

// The shift reads _args whenever it is asked for, so a new anchorWidth counts at once: 97 allotted
// against a menu of 87 moves it 5 left at scale 1.
ArrangeCourseFilterPop::ArrangeCourseFilterPop(Args args, QWidget* parent)
    : FilterField({.width = kMenuWidth, .gap = kMenuGap, .reopenGuardMs = kReopenGuardMs}, parent),
      _args(std::move(args)) {
    setObjectName(QStringLiteral("ArrangeCourseFilterPop"));
    // Centred on the field, then moved left by half of the allotted width
    // beyond the menu's.
    setMenuShift([this] { return -qRound((_args.anchorWidth - kMenuWidth).scaled() / 2); });
    start(choiceOf(_args));
}

FilterField::Choice ArrangeCourseFilterPop::choiceOf(const Args& args) {
    return {.selectIndex = args.selectIndex,
            .onSelect = args.onSelect,
            .text = args.title,
            .itemCount = args.itemCount,
            .itemText = args.itemText};
}

void ArrangeCourseFilterPop::setArgs(Args args) {
    _args = std::move(args);
    setChoice(choiceOf(_args));
}

void ArrangeCourseFilterPop::applySizes() {
    setFixedSize(kFieldWidth.px(), kFieldHeight.px());
    FilterField::applySizes();
}

QRect ArrangeCourseFilterPop::textRect() const {
    const int left = kPaddingX.px();
    // The text ends where the icon begins: in a field of 89 with an icon of 16 it runs from 10 to
    // 63.
    const int right = icon() ? icon()->x() : width() - kPaddingX.px();
    return QRect(left, 0, qMax(0, right - left), height());
}

void ArrangeCourseFilterPop::placeIcon() {
    if (!icon()) return;
    icon()->move(width() - kPaddingX.px() - icon()->width(), (height() - icon()->height()) / 2);
}

QSize ArrangeCourseFilterPop::sizeHint() const { return QSize(kFieldWidth.px(), kFieldHeight.px()); }

void ArrangeCourseFilterPop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppColors::color(isChosen() ? kChosenBorder : kBorder), 1));
    painter.setBrush(AppColors::color(isChosen() ? kChosenFill : kFill));
    const double radius = kRadius.scaled();
    // Half a pixel inwards keeps the one-pixel border whole inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    paintText(painter, textRect());
}
