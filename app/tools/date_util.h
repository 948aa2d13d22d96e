#pragma once
// Stateless date helpers shared by the date pickers, dialogs and list cells.
// Dates are local calendar dates; no time zone conversion is made.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

// Raised when a text that should hold a date does not.
class DateFormatError : public std::runtime_error {
public:
    explicit DateFormatError(const QString& text);
};

class DateUtil {
public:
    // Days of the month (1-12) of that year: 28 to 31.
    static int getDaysInMonth(int year, int month);
    // 1, 2, ... up to getDaysInMonth(year, month).
    static QList<int> getDayList(int year, int month);
    // "yyyy-MM-dd"; the time of day is dropped.
    static QString dateTimeToText(const QDateTime& dateTime);
    static QString dateTimeToText(QDate date);
    // Today's "yyyy-MM-dd" from the local clock.
    static QString getCurrentDayDate();
    // "周一" ... "周日".
    static QString weekDayFromDateTime(const QDateTime& dateTime);
    static QString weekDayFromDateTime(QDate date);
    // False for no text; else whether the moment lies before or exactly at
    // today's local midnight. Throws DateFormatError for a text that is no date.
    static bool isTodayOrBefore(const std::optional<QString>& text);
    // The current local year minus the year of the date, with no adjustment
    // for month or day. Throws DateFormatError for a text that is no date.
    static int calculateYearDifference(const QString& text);

    // Reads the service's date texts: yyyy-MM-dd or yyyy-M-d, optionally followed by a
    // space or "T" and a time, and an optional zone designator; without one
    // the value is local time. Throws DateFormatError.
    static QDateTime parse(const QString& text);
};
