#include "common/widget/calendar_select_pop.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/widget/anchored_pop_menu.h"
#include "common/widget/calendar_month_view.h"

CalendarSelectPop::CalendarSelectPop(Args args, QWidget* parent)
    : PopField(parent), _args(std::move(args)) {
    setObjectName(QStringLiteral("CalendarSelectPop"));
    setFieldWidth(_args.fieldWidth);
    // Centring this room and the calendar together on the field puts the
    // calendar's left edge on a narrower field's left edge, and its right
    // edge on a wider field's right edge.
    menu()->setLeadingRoom([this] { return qAbs(width() - kCalendarWidth.px()); });
}

void CalendarSelectPop::setArgs(Args args) {
    _args = std::move(args);
    setFieldWidth(_args.fieldWidth);
}

QString CalendarSelectPop::shownText() const { return _args.fieldText ? _args.fieldText() : QString(); }

// The calendar field draws its text in the application's font.
QFont CalendarSelectPop::textFont() const { return AppFonts::defaultFont(kFontSize.scaled()); }

QSize CalendarSelectPop::menuBoxSize() const { return QSize(kCalendarWidth.px(), kCalendarHeight.px()); }

CalendarMonthView* CalendarSelectPop::calendar() const {
    return qobject_cast<CalendarMonthView*>(menu()->content());
}

QWidget* CalendarSelectPop::buildMenu() {
    // Built afresh at each opening: today and the month to open on are those
    // of this moment.
    const QDate today = QDate::currentDate();
    return new CalendarMonthView({
        .today = today,
        .lastDay = kLastDay,
        .openMonth = _args.focusDay.value_or(today),
        .selectDay = _args.selectDay,
        .onPick = [this](QDate day) { pick(day); },
    });
}

void CalendarSelectPop::pick(QDate day) {
    // A field already taken off the screen reports nothing.
    if (!isVisible()) return;
    QPointer<CalendarSelectPop> self(this);
    const auto onSelect = _args.onSelect;
    if (onSelect) onSelect(day);
    if (self) menu()->hide();
}

void CalendarSelectPop::menuClosed() {
    const auto onClose = _args.onClose;
    if (onClose) onClose();
}
