#include "data/model/new_lessons_data.h"

namespace model::new_lessons_data {

namespace {
QString weekDay(const QDate& day) {
    static const char* const kNames[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
    const int d = day.dayOfWeek();  // 1 = Monday
    return d >= 1 && d <= 7 ? QString::fromUtf8(kNames[d - 1]) : QString();
}
}  // namespace

void NewLessonsData::selectBeginHour(int index) {
    beginHour = index;
    if (beginMinute < 0) beginMinute = 0;
    if (endHour >= 0) return;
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

QString NewLessonsData::obtainDateText() {
    if (!dateTime || !dateTime->isValid()) {
        date = QString();
        return QStringLiteral("  ");
    }
    const QDate day = dateTime->date();
    date = day.toString(QStringLiteral("yyyy-MM-dd"));
    return *date + QStringLiteral("  ") + weekDay(day);
}

}  // namespace model::new_lessons_data
