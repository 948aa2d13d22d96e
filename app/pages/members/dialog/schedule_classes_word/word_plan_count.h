#pragma once
// The arithmetic both word-plan dialogs share: how many study days a period
// holds for the chosen weekdays, how many words fall on each, and the
// service's weekday flags (seven whole numbers, Sunday first) against the
// screens' chips (Monday first).

#include "core/base/json.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace WordPlanCount {
// The chips' names, Monday first.
inline const QStringList kWeekdayNames{QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"),
                                       QStringLiteral("周四"), QStringLiteral("周五"), QStringLiteral("周六"),
                                       QStringLiteral("周日")};

// The days from `start` to `end`, both included, whose weekday is on
// (`onMondayFirst[0]` Monday ... [6] Sunday; missing entries count as off).
// A missing date or a start after the end gives 0.
int studyDays(std::optional<QDate> start, std::optional<QDate> end, const QList<bool>& onMondayFirst);

// The words spread over the study days, to the nearest whole number with
// halves away from zero; 0 without study days.
qint64 wordsPerStudyDay(qint64 totalWords, int studyDays);

// The service's flags turned Monday first; none unless the value is a list
// of exactly seven entries (an entry that is not a whole number reads 0).
std::optional<QList<int>> mondayFirst(const Json& sundayFirst);

// The chips' on flags turned into the service's list: Sunday first, 1 for on.
QList<int> sundayFirst(const QList<bool>& onMondayFirst);

// A list of whole numbers as compact JSON text, such as [12,15].
QString jsonListText(const QList<qint64>& values);
QString jsonListText(const QList<int>& values);

// "yyyy-MM-dd", two blanks and the weekday ("周一" ...); only the blanks
// without a date.
QString obtainDateText(std::optional<QDate> date);
}
