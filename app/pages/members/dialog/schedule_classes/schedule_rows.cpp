/*
 * Converts lesson times between "hh:mm" texts and positions on a fixed grid, and builds, orders,
 * counts and serializes rows on that basis. Positions are the working form, with -1 for unset.
 * buildTimeTitle() derives a row's texts from them, so it has to run after a position changes and
 * before haveTimes() or lessonsJson() reads the texts. Loaded lessons become rows through
 * rowFrom(), new ones through nextRow().
 */
#include "pages/members/dialog/schedule_classes/schedule_rows.h"

#include "tools/date_util.h"

#include <algorithm>
#include <tuple>

namespace ScheduleRows {

using model::new_lessons_data::NewLessonsData;
using model::schedule_classes_model::ScheduleLessons;

namespace {
constexpr int kHours = 24;
constexpr int kMinuteStep = 10;
constexpr int kMinutes = 6;

// An absent value becomes an explicit JSON null, so its key stays in the object.
Json orNull(const model::OptInt& v) { return v ? Json(*v) : Json(); }
Json orNull(const model::OptText& v) { return v ? toJsonText(*v) : Json(); }

bool hasTime(const model::OptText& text) { return text && !text->isEmpty() && *text != kNoTime; }
}

QStringList hourTexts() {
    QStringList out;
    for (int h = 0; h < kHours; ++h) out.append(QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')));
    return out;
}

QStringList minuteTexts() {
    QStringList out;
    for (int m = 0; m < kMinutes; ++m) out.append(QStringLiteral("%1").arg(m * kMinuteStep, 2, 10, QLatin1Char('0')));
    return out;
}

std::pair<int, int> positionsOf(const std::optional<QString>& time) {
    // Each part is looked up on its own: "14:30" gives {14, 3}, "14:35" gives {14, -1}, and "9:00"
    // gives {-1, 0} because the grid has only "09".
    if (!time || !time->contains(QLatin1Char(':'))) return {-1, -1};
    const QStringList parts = time->split(QLatin1Char(':'));
    static const QStringList hours = hourTexts();
    static const QStringList minutes = minuteTexts();
    return {int(hours.indexOf(parts.value(0))), int(minutes.indexOf(parts.value(1)))};
}

QString timeText(int hour, int minute) {
    static const QStringList hours = hourTexts();
    static const QStringList minutes = minuteTexts();
    if (hour < 0 || minute < 0 || hour >= hours.size() || minute >= minutes.size()) return kNoTime;
    return hours[hour] + QLatin1Char(':') + minutes[minute];
}

void buildTimeTitle(NewLessonsData& row) {
    row.beginTime = timeText(row.beginHour, row.beginMinute);
    row.endTime = timeText(row.endHour, row.endMinute);
}

int hoursOf(int beginHour, int beginMinute, int endHour, int endMinute) {
    if (beginHour < 0 || beginMinute < 0 || endHour < 0 || endMinute < 0) return 0;
    if (endHour < beginHour) return 0;
    // The minutes add at most one hour: 09:00 to 10:10 gives 1 + 1 = 2, 09:30 to 11:00 gives 2 + 0
    // = 2, and 09:30 to 09:10 gives 0.
    return endHour - beginHour + (endMinute > beginMinute ? 1 : 0);
}

int hoursOf(const NewLessonsData& row) { return hoursOf(row.beginHour, row.beginMinute, row.endHour, row.endMinute); }

int hoursOf(const ScheduleLessons& lesson) {
    const auto [beginHour, beginMinute] = positionsOf(lesson.beginTime);
    const auto [endHour, endMinute] = positionsOf(lesson.endTime);
    return hoursOf(beginHour, beginMinute, endHour, endMinute);
}

int hoursOf(const Rows& rows) {
    int sum = 0;
    for (const Row& row : rows) sum += hoursOf(*row);
    return sum;
}

// Compared by id, not by pointer, since a row from rowFrom() holds a lesson object of its own.
int lessonIndex(const Lessons& lessons, const Lesson& lesson) {
    if (!lesson) return -1;
    for (int i = 0; i < lessons.size(); ++i)
        if (lessons[i] && lessons[i]->id == lesson->id) return i;
    return -1;
}

Row nextRow(const Rows& rows, const Lessons& lessons, QDate today) {
    auto row = std::make_shared<NewLessonsData>();
    if (rows.isEmpty()) {
        row->dateTime = QDateTime(today, QTime(0, 0));
        row->date = today.toString(QStringLiteral("yyyy-MM-dd"));
        row->lesson = lessons.isEmpty() ? nullptr : lessons.first();
    } else {
        const NewLessonsData& last = *rows.last();
        // A last row without a day counts as today, which puts the new row on tomorrow.
        const QDateTime lastDay = last.dateTime.value_or(QDateTime(today, QTime(0, 0)));
        row->dateTime = lastDay.addDays(1);
        row->date = row->dateTime->date().toString(QStringLiteral("yyyy-MM-dd"));
        row->beginHour = last.beginHour;
        row->beginMinute = last.beginMinute;
        row->endHour = last.endHour;
        row->endMinute = last.endMinute;
        if (last.lesson && !lessons.isEmpty()) {
            const int at = lessonIndex(lessons, last.lesson);
            // With lessons A, B, C a last row on B gives C, and one on C gives C again. A last row
            // without a lesson leaves the new one without.
            row->lesson = at >= 0 && at + 1 < lessons.size() ? lessons[at + 1] : last.lesson;
        }
    }
    buildTimeTitle(*row);
    return row;
}

Rows sorted(Rows rows) {
    const auto key = [](const Row& row) {
        // A missing day has key 0 and sorts first. max() raises -1 to 0, so an unset begin ties
        // with 00:00 and the stable sort decides.
        const QDate day = row->dateTime ? row->dateTime->date() : QDate();
        return std::make_tuple(day.isValid() ? day.toJulianDay() : 0, std::max(row->beginHour, 0),
                               std::max(row->beginMinute, 0));
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return key(a) < key(b); });
    return rows;
}

Row rowFrom(const ScheduleLessons& lesson) {
    auto row = std::make_shared<NewLessonsData>();
    // The raw text is set first, so it stays in the row when the date cannot be parsed below.
    row->date = lesson.date;
    // Read as the past-or-future split read it (a time part, or month and
    // day without their zeros, are the service's too), and sent back in the
    // form a picked day takes.
    if (lesson.date) {
        try {
            row->selectDay(DateUtil::parse(*lesson.date).date());
        } catch (const DateFormatError&) {
        }
    }
    // A time off the grid is not kept: "09:05" gives {9, -1}, so buildTimeTitle() writes "请选择" and
    // haveTimes() fails until it is picked anew.
    std::tie(row->beginHour, row->beginMinute) = positionsOf(lesson.beginTime);
    std::tie(row->endHour, row->endMinute) = positionsOf(lesson.endTime);
    row->lesson = std::make_shared<model::schedule_classes_filter_model::ClassesLesson>();
    row->lesson->id = lesson.lessonId;
    buildTimeTitle(*row);
    return row;
}

bool haveTimes(const Rows& rows) {
    // An empty list passes, and the placeholder text counts as no time.
    return std::all_of(rows.begin(), rows.end(),
                       [](const Row& row) { return hasTime(row->beginTime) && hasTime(row->endTime); });
}

Json lessonsJson(const Rows& rows) {
    Json out = Json::array();
    for (const Row& row : rows) {
        Json lesson = Json::object();
        lesson["date"] = orNull(row->date);
        lesson["begin_time"] = orNull(row->beginTime);
        lesson["end_time"] = orNull(row->endTime);
        lesson["lesson_id"] = row->lesson ? orNull(row->lesson->id) : Json();
        out.push_back(std::move(lesson));
    }
    return out;
}

Json lessonJson(const ScheduleLessons& lesson) {
    // The times are copied as texts without passing the grid, so "09:05" survives here though
    // rowFrom() would lose it.
    Json out = Json::object();
    out["date"] = orNull(lesson.date);
    out["begin_time"] = orNull(lesson.beginTime);
    out["end_time"] = orNull(lesson.endTime);
    out["lesson_id"] = orNull(lesson.lessonId);
    return out;
}

}  // namespace ScheduleRows
