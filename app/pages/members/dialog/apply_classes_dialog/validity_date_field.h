#pragma once
// One end of the enrolment's validity period: a field that opens a month
// calendar under itself. The calendar offers the days from `firstDay` to
// the end of 2030 and marks both ends of the period. The calendar is the
// field's own menu, so it goes with the field: a dialog that closes while
// its calendar is open takes the calendar along, and no pick reaches a form
// that is gone.

#include "common/widget/pop_field.h"

#include <QDate>
#include <functional>
#include <optional>

class CalendarMonthView;

class ValidityDateField : public PopField {
    Q_OBJECT
public:
    static inline const QDate kLastDay{2030, 12, 31};

    struct Args {
        QString hint;                   // shown while `date` is absent
        std::optional<QDate> date;      // the day this field edits
        QDate firstDay;
        QDate openMonth;
        QList<QDate> markedDays;
        bool error = false;             // red border while the date is absent
        std::function<void(QDate)> onPick;
        // The end field's calendar hangs from its right edge.
        bool alignRight = false;
    };

    explicit ValidityDateField(Args args, QWidget* parent = nullptr);
    void setArgs(Args args);

    CalendarMonthView* calendar() const;
    QString shownText() const override;
    QColor textColor() const override;
    std::optional<QColor> borderColor() const override;

protected:
    QWidget* buildMenu() override;
    QSize menuBoxSize() const override;

private:
    void applySizes();
    void pick(QDate day);
    Args _args;
};
