#pragma once
// A date field whose menu is a month calendar: a tap opens it under the
// field, a tap on an allowed day (today up to the last day of 2030) reports
// the day and closes it. The owner keeps the date and the field's text;
// every close is followed by `onClose`.

#include "common/design_units.h"
#include "common/widget/pop_field.h"

#include <QDate>
#include <functional>
#include <optional>

class CalendarMonthView;

class CalendarSelectPop : public PopField {
    Q_OBJECT
public:
    static constexpr design::W kCalendarWidth{250};
    static constexpr design::H kCalendarHeight{280};
    static inline const QDate kLastDay{2030, 12, 31};

    struct Args {
        double fieldWidth = 0;   // logical pixels
        std::optional<QDate> focusDay;    // the month to open on; none = today's
        std::optional<QDate> selectDay;   // drawn as chosen; none = no day
        std::function<void(QDate)> onSelect;
        std::function<QString()> fieldText;
        std::function<void()> onClose;
    };

    explicit CalendarSelectPop(Args args, QWidget* parent = nullptr);

    // The owner lays the field out again.
    void setArgs(Args args);

    // The calendar of the open menu, or null while closed.
    CalendarMonthView* calendar() const;
    QString shownText() const override;

protected:
    QFont textFont() const override;
    QWidget* buildMenu() override;
    QSize menuBoxSize() const override;
    void menuClosed() override;

private:
    void pick(QDate day);

    Args _args;
};
