#pragma once
// The rules of the lesson rows that both scheduling dialogs edit: the time
// grid (hours 00-23, minutes in steps of ten), the defaults of a new row,
// the order of the rows, the lesson-hour count and the "lessons" list sent
// to the service. Plain functions on the rows, so that both controllers and
// their tests share one copy.

#include "core/base/json.h"
#include "data/model/new_lessons_data.h"
#include "data/model/schedule_classes_filter_model.h"
#include "data/model/schedule_classes_model.h"

#include <QDate>
#include <QStringList>
#include <optional>
#include <utility>

namespace ScheduleRows {
using Row = model::Ptr<model::new_lessons_data::NewLessonsData>;
using Rows = QList<Row>;
using Lesson = model::Ptr<model::schedule_classes_filter_model::ClassesLesson>;
using Lessons = model::List<model::schedule_classes_filter_model::ClassesLesson>;
using PastLesson = model::Ptr<model::schedule_classes_model::ScheduleLessons>;

inline const QString kNoTime = QStringLiteral("请选择");
inline const QString kMissingTime = QStringLiteral("请输入时间");

// "00" ... "23" and "00", "10", ... "50".
QStringList hourTexts();
QStringList minuteTexts();

// The hour and minute positions of a "hh:mm" text; a part that is not
// exactly one of the grid's texts (or a text without ":") stays -1.
std::pair<int, int> positionsOf(const std::optional<QString>& time);

// "hh:mm" from two positions, "请选择" while either is unset.
QString timeText(int hour, int minute);
// Rewrites the row's begin and end texts from its positions.
void buildTimeTitle(model::new_lessons_data::NewLessonsData& row);

// Whole hours from begin to end, a started hour counting in full; nothing
// while a position is unset or the end hour lies before the begin hour.
int hoursOf(int beginHour, int beginMinute, int endHour, int endMinute);
int hoursOf(const model::new_lessons_data::NewLessonsData& row);
// A held lesson counts only when both its times lie on the grid.
int hoursOf(const model::schedule_classes_model::ScheduleLessons& lesson);
int hoursOf(const Rows& rows);

// The row a tap on "添加" appends: today with the first lesson when there is
// no row yet, else the day after the last row, with its times and the lesson
// after its lesson (the same one when it is last or not in the list).
Row nextRow(const Rows& rows, const Lessons& lessons, QDate today);

// The position of the lesson with the same id, or -1.
int lessonIndex(const Lessons& lessons, const Lesson& lesson);

// Ascending by day, then begin time, an unset begin counting as 00:00; rows
// that compare equal keep their order.
Rows sorted(Rows rows);

// A row of a loaded future lesson: its day, the positions of its times and a
// lesson that carries only the id until the lesson list names it.
Row rowFrom(const model::schedule_classes_model::ScheduleLessons& lesson);

// Whether every row has both times.
bool haveTimes(const Rows& rows);
// The rows as the service takes them, in order: {date, begin_time,
// end_time, lesson_id (null without a lesson)}.
Json lessonsJson(const Rows& rows);
// A held lesson sent back exactly as it was loaded.
Json lessonJson(const model::schedule_classes_model::ScheduleLessons& lesson);
}  // namespace ScheduleRows
