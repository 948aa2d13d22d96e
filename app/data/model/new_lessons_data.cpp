/*
 * Keeps a lesson row consistent while its times and day are picked. Choosing either part of the
 * begin time fills the other part and, if no end hour is set, a default end. The day is held both
 * as a date and as text, and the methods below update the two together.
 */
#include "data/model/new_lessons_data.h"

#include "tools/date_util.h"

namespace model::new_lessons_data {

void NewLessonsData::selectBeginHour(int index) {
    beginHour = index;
    // Must come before the end is worked out, because endMinute may copy beginMinute and would
    // otherwise take over -1.
    if (beginMinute < 0) beginMinute = 0;
    if (endHour >= 0) return;
    // Begin hour 21 gives 23, which still fits, so the end keeps the begin minute. Begin hour 22
    // gives 24, past the last hour, so the end becomes 23:50.
    if (index + kDefaultLength > kLastHour) {
        endHour = kLastHour;
        endMinute = kLastMinute;
    } else {
        endHour = index + kDefaultLength;
        endMinute = beginMinute;
    }
}

void NewLessonsData::selectBeginMinute(int index) {
    beginMinute = index;
    // On an untouched row, index 3 gives a begin of 00:30 and an end of 02:30.
    if (beginHour < 0) beginHour = 0;
    if (endHour >= 0) return;
    if (beginHour + kDefaultLength > kLastHour) {
        endHour = kLastHour;
        endMinute = kLastMinute;
    } else {
        endHour = beginHour + kDefaultLength;
        endMinute = index;
    }
}

void NewLessonsData::selectDay(QDate day) {
    dateTime = QDateTime(day, QTime(0, 0));
    date = DateUtil::dateTimeToText(*dateTime);
}

QString NewLessonsData::obtainDateText() {
    if (!dateTime || !dateTime->isValid()) {
        // Clears text left from an earlier day, so the date never outlives the day it came from.
        date = QString();
        return QStringLiteral("  ");
    }
    date = DateUtil::dateTimeToText(*dateTime);
    return *date + QStringLiteral("  ") + DateUtil::weekDayFromDateTime(*dateTime);
}

}  // namespace model::new_lessons_data
