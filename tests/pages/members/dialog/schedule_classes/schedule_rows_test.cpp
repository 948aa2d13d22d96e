/*
 * Checks the row helpers of the schedule dialog without a page or service. Times are held as an
 * hour and a ten-minute position, so minute 3 means 30 and -1 means unset. The begin picks fill
 * these positions, buildTimeTitle turns them into text, nextRow derives a new row from the last
 * one, and sorted and lessonsJson prepare the list for sending. The current day is passed in as a
 * fixed date, so results do not depend on when the tests run.
 */
#include "pages/members/dialog/schedule_classes/schedule_rows.h"

#include <gtest/gtest.h>

namespace {

using namespace ScheduleRows;
using model::new_lessons_data::NewLessonsData;
using model::schedule_classes_filter_model::ClassesLesson;
using model::schedule_classes_model::ScheduleLessons;

std::pair<int, int> at(const char* time) { return positionsOf(QString::fromUtf8(time)); }

// Whole and part hours are counted from the minutes between the two times: 10:00 to 11:10 is 70
// minutes and gives 2, while 10:40 to 10:50 is 10 minutes and gives 1. An end before the begin
// gives 0, never a negative count.
TEST(ScheduleRows, HoursRoundAStartedHourUpAndIgnoreAnEndBeforeTheBegin) {
    struct Case {
        const char* begin;
        const char* end;
        int hours;
    };
    for (const Case& c : {Case{"10:00", "12:00", 2}, Case{"10:30", "12:00", 2}, Case{"10:00", "11:10", 2},
                          Case{"10:40", "10:50", 1}, Case{"10:40", "10:20", 0}, Case{"12:00", "10:50", 0},
                          Case{"23:00", "23:50", 1}}) {
        const auto [bh, bm] = at(c.begin);
        const auto [eh, em] = at(c.end);
        EXPECT_EQ(hoursOf(bh, bm, eh, em), c.hours) << c.begin << "-" << c.end;
    }
}

// 09:15 is not on a ten-minute step, so that lesson counts 0 although it lasts an hour; 09:10 to
// 10:20 is on the grid and its 70 minutes count 2. The hour needs two digits and the colon must be
// there, so "9:00" and "0900" count 0 as well.
TEST(ScheduleRows, HeldLessonsCountOnlyWhenBothTimesLieOnTheGrid) {
    struct Case {
        std::optional<QString> begin;
        std::optional<QString> end;
        int hours;
    };
    const QList<Case> cases{{QStringLiteral("09:15"), QStringLiteral("10:15"), 0},
                            {QStringLiteral("09:10"), QStringLiteral("10:20"), 2},
                            {QStringLiteral("9:00"), QStringLiteral("11:00"), 0},
                            {QStringLiteral("0900"), QStringLiteral("11:00"), 0},
                            {std::nullopt, QStringLiteral("11:00"), 0},
                            {QStringLiteral("14:00"), QStringLiteral("16:00"), 2}};
    for (const Case& c : cases) {
        ScheduleLessons lesson;
        lesson.beginTime = c.begin;
        lesson.endTime = c.end;
        EXPECT_EQ(hoursOf(lesson), c.hours) << c.begin.value_or("none").toStdString();
    }
}

// An unset end becomes two hours after the begin, capped at 23:50, the last time on the grid: hour
// 21 gives 23:00, hour 22 gives 23:50. Picking a minute first takes hour 0. In "hour then minute"
// the hour pick already set the end to 11:00, so the later minute pick leaves it there.
TEST(ScheduleRows, BeginPicksDefaultTheEndOnlyWhileItIsUnset) {
    struct Case {
        const char* name;
        std::function<void(NewLessonsData&)> picks;
        const char* begin;
        const char* end;
    };
    const QList<Case> cases{
        {"hour 21", [](NewLessonsData& r) { r.selectBeginHour(21); }, "21:00", "23:00"},
        {"hour 22", [](NewLessonsData& r) { r.selectBeginHour(22); }, "22:00", "23:50"},
        {"hour 23", [](NewLessonsData& r) { r.selectBeginHour(23); }, "23:00", "23:50"},
        {"minute 30", [](NewLessonsData& r) { r.selectBeginMinute(3); }, "00:30", "02:30"},
        {"hour then minute", [](NewLessonsData& r) { r.selectBeginHour(9); r.selectBeginMinute(3); }, "09:30", "11:00"},
        {"end kept",
         [](NewLessonsData& r) {
             // The end is set before the pick and stays, even though 12:00 now lies before the
             // 15:00 begin.
             r.endHour = 12;
             r.endMinute = 0;
             r.selectBeginHour(15);
         },
         "15:00", "12:00"},
    };
    for (const Case& c : cases) {
        NewLessonsData row;
        c.picks(row);
        buildTimeTitle(row);
        EXPECT_EQ(row.beginTime, QString::fromUtf8(c.begin)) << c.name;
        EXPECT_EQ(row.endTime, QString::fromUtf8(c.end)) << c.name;
    }
    // An hour without a minute is no time yet, so both texts stay at the placeholder.
    NewLessonsData unset;
    unset.beginHour = 9;
    buildTimeTitle(unset);
    EXPECT_EQ(unset.beginTime, kNoTime);
    EXPECT_EQ(unset.endTime, kNoTime);
}

Lessons lessons(std::initializer_list<qint64> ids) {
    Lessons out;
    for (qint64 id : ids) out.append(std::make_shared<ClassesLesson>(ClassesLesson{id, QStringLiteral("课%1").arg(id)}));
    return out;
}

// A fresh object that shares only its id with a listed lesson, or shares nothing, for the case
// where the last row's lesson is not in the list.
Lesson lessonWithId(qint64 id) { return std::make_shared<ClassesLesson>(ClassesLesson{id, std::nullopt}); }

TEST(ScheduleRows, TheFirstRowIsTodayWithTheFirstLessonAndNoTimes) {
    const QDate today(2025, 3, 3);
    const Row first = nextRow({}, lessons({1, 2}), today);
    EXPECT_EQ(first->date, QStringLiteral("2025-03-03"));
    EXPECT_EQ(first->dateTime, QDateTime(today, QTime(0, 0)));
    ASSERT_TRUE(first->lesson);
    EXPECT_EQ(first->lesson->id, 1);
    EXPECT_EQ(first->beginTime, kNoTime);
    EXPECT_EQ(nextRow({}, {}, today)->lesson, nullptr);
}

// The lesson moves one place on and stops at the end of the list: 1 becomes 2, 3 stays 3. A lesson
// the list does not hold is kept, but an empty list yields none even when the last row had one.
TEST(ScheduleRows, TheNextRowFollowsTheLastOneByADayWithItsTimesAndTheFollowingLesson) {
    const QDate today(2025, 3, 3);
    const Lessons list = lessons({1, 2, 3});
    struct Case {
        const char* name;
        Lesson last;
        Lessons list;
        std::optional<qint64> expected;
    };
    const QList<Case> cases{{"middle", list[0], list, 2},
                            {"last of the list", list[2], list, 3},
                            {"not in the list", lessonWithId(99), list, 99},
                            {"no lesson", nullptr, list, std::nullopt},
                            {"empty list", list[0], {}, std::nullopt}};
    for (const Case& c : cases) {
        Row last = nextRow({}, {}, today);
        // Only dateTime is moved to 31 March while the date text still says 3 March, so the
        // expected 1 April shows that the next day is counted from dateTime, across the month's
        // end.
        last->dateTime = QDateTime(QDate(2025, 3, 31), QTime(0, 0));
        last->selectBeginHour(9);
        last->lesson = c.last;
        const Row next = nextRow({last}, c.list, today);
        EXPECT_EQ(next->date, QStringLiteral("2025-04-01")) << c.name;
        EXPECT_EQ(next->beginTime, QStringLiteral("09:00")) << c.name;
        EXPECT_EQ(next->endTime, QStringLiteral("11:00")) << c.name;
        EXPECT_EQ(next->lesson ? next->lesson->id : std::nullopt, c.expected) << c.name;
    }
}

TEST(ScheduleRows, RowsSortByDayThenBeginAnUnsetBeginCountingAsMidnight) {
    const auto row = [](int day, int hour, int minute, const char* tag) {
        auto r = std::make_shared<NewLessonsData>();
        r->dateTime = QDateTime(QDate(2025, 3, day), QTime(0, 0));
        r->beginHour = hour;
        r->beginMinute = minute;
        r->date = QString::fromUtf8(tag);
        return r;
    };
    // On day 4, "d" has no begin and sorts as 00:00, "f" has an hour without a minute and sorts as
    // 08:00, then 14:00 and 14:30 follow. The tag sits in the date text, which the sort must
    // therefore not use.
    const Rows rows{row(5, 9, 0, "a"), row(4, 14, 3, "b"), row(4, 14, 0, "c"), row(4, -1, -1, "d"),
                    row(5, 0, 0, "e"), row(4, 8, -1, "f")};
    QStringList order;
    for (const Row& r : sorted(rows)) order.append(*r->date);
    EXPECT_EQ(order, (QStringList{"d", "f", "c", "b", "e", "a"}));
}

TEST(ScheduleRows, TheLessonsListKeepsTheKeyOrderAndSendsNullWithoutALesson) {
    Row with = nextRow({}, lessons({7}), QDate(2025, 3, 3));
    with->selectBeginHour(10);
    buildTimeTitle(*with);
    // The second row inherits the times and moves on a day, and the empty list leaves it without a
    // lesson.
    Row without = nextRow({with}, {}, QDate(2025, 3, 3));
    EXPECT_EQ(lessonsJson({with, without}).dump(),
              R"([{"date":"2025-03-03","begin_time":"10:00","end_time":"12:00","lesson_id":7},)"
              R"({"date":"2025-03-04","begin_time":"10:00","end_time":"12:00","lesson_id":null}])");
    EXPECT_EQ(lessonsJson({}).dump(), "[]");
    EXPECT_TRUE(haveTimes({with, without}));
    // One row without times is enough to fail the whole list.
    EXPECT_FALSE(haveTimes({with, nextRow({}, {}, QDate(2025, 3, 3))}));
}

}  // namespace
