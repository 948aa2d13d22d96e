#include "pages/members/dialog/apply_classes_dialog/validity_date_field.h"

#include "common/screen_util.h"
#include "common/widget/anchored_pop_menu.h"
#include "pages/members/dialog/apply_classes_dialog/apply_classes_style.h"
#include "common/widget/calendar_month_view.h"

using namespace ApplyClassesStyle;

ValidityDateField::ValidityDateField(Args args, QWidget* parent) : PopField(parent), _args(std::move(args)) {
    setObjectName(QStringLiteral("ValidityDateField"));
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &ValidityDateField::applySizes);
    menu()->setAnchorGap(0);
    // A tap beside the open calendar only closes it: on the scrim it would
    // close the whole form and lose every entry.
    menu()->setSwallowsOutsidePress(true);
    // The menu centres itself and this room on the field together: room on
    // the left puts the calendar's right edge on the field's, room on the
    // right side (a negative shift) its left edge on the field's.
    const auto overhang = [this] { return kCalendarWidth.px() - width(); };
    if (_args.alignRight)
        menu()->setHorizontalShift([overhang] { return -overhang() / 2; });
    else
        menu()->setHorizontalShift([overhang] { return overhang() / 2; });
}

void ValidityDateField::applySizes() {
    setFieldWidth(kDateWidth.px());
    setFieldHeight(kDateHeight);
}

void ValidityDateField::setArgs(Args args) {
    const bool alignRight = _args.alignRight;
    _args = std::move(args);
    _args.alignRight = alignRight;
    update();
}

CalendarMonthView* ValidityDateField::calendar() const { return qobject_cast<CalendarMonthView*>(menu()->content()); }

QString ValidityDateField::shownText() const {
    return _args.date ? _args.date->toString(QStringLiteral("yyyy-MM-dd")) : _args.hint;
}

QColor ValidityDateField::textColor() const { return AppColors::color(_args.date ? kChip.offText : kHintColor); }

std::optional<QColor> ValidityDateField::borderColor() const {
    if (isOpen()) return AppColors::color(kOpenColor);
    if (_args.error && !_args.date) return AppColors::color(AppColors::kError);
    return AppColors::color(kClosedBorderColor);
}

QWidget* ValidityDateField::buildMenu() {
    return new CalendarMonthView({
        .today = _args.firstDay,
        .lastDay = kLastDay,
        .openMonth = _args.openMonth,
        .selectDay = _args.date,
        .onPick = [this](QDate day) { pick(day); },
        .markedDays = _args.markedDays,
    });
}

QSize ValidityDateField::menuBoxSize() const { return QSize(kCalendarWidth.px(), kCalendarHeight.px()); }

void ValidityDateField::pick(QDate day) {
    if (!isVisible()) return;
    QPointer<ValidityDateField> self(this);
    const auto onPick = _args.onPick;
    menu()->hide();
    if (self && onPick) onPick(day);
}
