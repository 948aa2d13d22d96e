/*
 * Pure calculations on dates, counts and weekday flags, with no state kept between calls. The
 * chips' Monday-first order is used for counting, and two functions turn it to and from the
 * service's Sunday-first order.
 */
#include "pages/members/dialog/schedule_classes_word/word_plan_count.h"

#include "tools/date_util.h"

#include <cmath>

namespace WordPlanCount {

int studyDays(std::optional<QDate> start, std::optional<QDate> end, const QList<bool>& onMondayFirst) {
    if (!start || !end || !start->isValid() || !end->isValid() || *start > *end) return 0;
    const qint64 days = start->daysTo(*end) + 1;
    const qint64 fullWeeks = days / 7;
    // Every weekday occurs once in each full week, so just the remaining days need a closer look.
    // Wednesday to the Friday of the next week is 10 days, 1 week and 3 over: Monday counts 1,
    // Friday 2.
    const int rest = int(days % 7);
    // dayOfWeek: 1 = Monday ... 7 = Sunday.
    const int first = start->dayOfWeek() - 1;
    qint64 count = 0;
    for (int weekday = 0; weekday < 7; ++weekday) {
        if (!onMondayFirst.value(weekday, false)) continue;
        count += fullWeeks;
        // The days after the full weeks run from the start's weekday on.
        if ((weekday - first + 7) % 7 < rest) ++count;
    }
    return int(count);
}

qint64 wordsPerStudyDay(qint64 totalWords, int studyDays) {
    if (studyDays <= 0) return 0;
    // 100 words over 8 days are 12.5, which gives 13, so the days together may exceed the total.
    return std::llround(double(totalWords) / double(studyDays));
}

std::optional<QList<int>> mondayFirst(const Json& sundayFirst) {
    if (!sundayFirst.is_array() || sundayFirst.size() != 7) return std::nullopt;
    QList<int> flags;
    // Reads entries 1 to 6 and then 7 % 7 = 0, which puts Sunday last.
    for (std::size_t i = 1; i <= 7; ++i) {
        const Json& v = sundayFirst[i % 7];
        flags.append(v.is_number_integer() ? int(v.get<qint64>()) : 0);
    }
    return flags;
}

QList<int> sundayFirst(const QList<bool>& onMondayFirst) {
    QList<int> flags;
    // The reverse turn: i = 0 reads entry 6, Sunday, and i = 1 reads entry 0, Monday.
    for (int i = 0; i < 7; ++i) flags.append(onMondayFirst.value((i + 6) % 7, false) ? 1 : 0);
    return flags;
}

QString jsonListText(const QList<qint64>& values) {
    Json list = Json::array();
    for (qint64 v : values) list.push_back(v);
    return QString::fromStdString(list.dump());
}

QString jsonListText(const QList<int>& values) {
    Json list = Json::array();
    for (int v : values) list.push_back(v);
    return QString::fromStdString(list.dump());
}

QString obtainDateText(std::optional<QDate> date) {
    const QString gap = QStringLiteral("  ");
    if (!date || !date->isValid()) return gap;
    return DateUtil::dateTimeToText(*date) + gap + DateUtil::weekDayFromDateTime(*date);
}

}  // namespace WordPlanCount
