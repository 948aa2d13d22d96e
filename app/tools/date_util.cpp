/*
 * Turns dates into texts and back and answers small calendar questions about today. Text comes in
 * through parse(), which checks the shape against isoPattern(), leaves the ranges to QDate and
 * QTime, and returns local time. isTodayOrBefore() and calculateYearDifference() build on it and
 * let its DateFormatError pass to their callers.
 */
#include "tools/date_util.h"

#include <QRegularExpression>
#include <array>

DateFormatError::DateFormatError(const QString& text)
    : std::runtime_error(("Invalid date format: " + text).toStdString()) {}

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

const std::array<const char*, 7> kWeekDays = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};

// Date, then an optional time of hours and minutes with optional seconds and
// fraction, then an optional zone: "Z" or an offset. Month and day may come
// without their leading zero: the member form writes birthdays as "2012-5-20"
// and the service keeps them so.
const QRegularExpression& isoPattern() {
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral(
        R"((\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,9}))?)?\s*(Z|[+-]\d{2}(?::?\d{2})?)?)?)")));
    return pattern;
}

// Seconds east of UTC for a matched offset. Dropping the colon makes "+05:30" and "+0530" alike: 5
// * 3600 + 30 * 60 = 19800. "-08" has no minutes and gives -28800. "Z" is handled by parse() and
// must not come here.
int offsetSeconds(const QString& zone) {
    const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
    const QString digits = zone.mid(1).remove(QLatin1Char(':'));
    const int hours = digits.left(2).toInt();
    const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
    return sign * (hours * 3600 + minutes * 60);
}

}

// QDate counts 0 days for an invalid date, so month 13 gives 0 here and an empty list from
// getDayList().
int DateUtil::getDaysInMonth(int year, int month) { return QDate(year, month, 1).daysInMonth(); }

QList<int> DateUtil::getDayList(int year, int month) {
    QList<int> days;
    const int count = getDaysInMonth(year, month);
    days.reserve(count);
    for (int day = 1; day <= count; ++day) days.append(day);
    return days;
}

QString DateUtil::dateTimeToText(const QDateTime& dateTime) { return dateTimeToText(dateTime.date()); }

QString DateUtil::dateTimeToText(QDate date) { return date.toString(kDateFormat); }

QString DateUtil::getCurrentDayDate() { return dateTimeToText(QDate::currentDate()); }

QString DateUtil::weekDayFromDateTime(const QDateTime& dateTime) { return weekDayFromDateTime(dateTime.date()); }

QString DateUtil::weekDayFromDateTime(QDate date) {
    const int day = date.dayOfWeek();
    // An invalid date has day 0, which must not reach the array as index -1.
    return day >= 1 && day <= 7 ? QString::fromUtf8(kWeekDays[day - 1]) : QString();
}

QDateTime DateUtil::parse(const QString& text) {
    const QRegularExpressionMatch m = isoPattern().match(text.trimmed());
    if (!m.hasMatch()) throw DateFormatError(text);
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern checks digits only, so "2023-02-30" gets this far and is refused here.
    if (!date.isValid()) throw DateFormatError(text);
    QTime time(0, 0);
    if (m.hasCaptured(4)) {
        // Pads or cuts the fraction to three digits: "5" becomes 500 ms, "1234567" becomes 123 ms.
        const int millis = m.hasCaptured(7) ? m.captured(7).leftJustified(3, QLatin1Char('0')).left(3).toInt() : 0;
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.hasCaptured(6) ? m.captured(6).toInt() : 0, millis);
        if (!time.isValid()) throw DateFormatError(text);
    }
    if (!m.hasCaptured(8)) return QDateTime(date, time, Qt::LocalTime);
    const QString zone = m.captured(8);
    const QDateTime utc(date, time, Qt::UTC);
    // Local clock time minus its offset is UTC: 08:00 at "+08:00" is 00:00 UTC, which is then
    // shown in the local zone.
    return zone == QStringLiteral("Z") ? utc.toLocalTime() : utc.addSecs(-offsetSeconds(zone)).toLocalTime();
}

bool DateUtil::isTodayOrBefore(const std::optional<QString>& text) {
    if (!text) return false;
    const QDateTime midnight(QDate::currentDate(), QTime(0, 0), Qt::LocalTime);
    return parse(*text) <= midnight;
}

int DateUtil::calculateYearDifference(const QString& text) {
    return QDate::currentDate().year() - parse(text).date().year();
}
