/*
 * Checks DateUtil against fixed calendar tables and against the current day, covering month
 * lengths, text output, Chinese weekday names, parsing and year differences. Tests that depend on
 * the present build their inputs at run time from the current date, so no expected value goes
 * stale. Text that is no date must raise DateFormatError, while an absent optional is a plain
 * false.
 */
#include "tools/date_util.h"

#include <gtest/gtest.h>

namespace {

QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
// addDays carries across month and year ends, so -1 on the first of a month yields the last day of
// the month before.
QString dayOffset(int days) { return QDate::currentDate().addDays(days).toString(QStringLiteral("yyyy-MM-dd")); }

TEST(DateUtilTest, DaysInMonth) {
    struct Case { int year, month, days; };
    // Both century rules are covered: 2000 divides by 400 and is a leap year, 1900 divides by 100
    // but not by 400 and is not.
    const Case cases[] = {{2024, 2, 29}, {2023, 2, 28}, {2000, 2, 29}, {1900, 2, 28},
                          {2024, 12, 31}, {2024, 1, 31}, {2024, 4, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        EXPECT_EQ(DateUtil::getDaysInMonth(c.year, c.month), c.days);
    }
}

TEST(DateUtilTest, DayListRunsFromOneToTheLastDay) {
    const QList<int> days = DateUtil::getDayList(2024, 2);
    // Fatal on purpose, since front() and back() need a list that is not empty.
    ASSERT_EQ(days.size(), 29);
    EXPECT_EQ(days.front(), 1);
    EXPECT_EQ(days.back(), 29);
    for (int i = 0; i < days.size(); ++i) EXPECT_EQ(days[i], i + 1);
}

TEST(DateUtilTest, DateTextDropsTheTimeAndPadsDigits) {
    EXPECT_EQ(DateUtil::dateTimeToText(QDateTime(QDate(2025, 7, 7), QTime(23, 59, 59))), "2025-07-07");
    EXPECT_EQ(DateUtil::dateTimeToText(QDate(987, 1, 2)), "0987-01-02");
    EXPECT_EQ(DateUtil::getCurrentDayDate(), today());
}

TEST(DateUtilTest, WeekDayNamesStartOnMonday) {
    // 2024-06-03 is a Monday.
    const char* names[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
    for (int i = 0; i < 7; ++i) {
        // i = 0 gives Monday 3 June and i = 6 gives Sunday 9 June, so the dates stay inside one
        // month.
        const QDate date(2024, 6, 3 + i);
        EXPECT_EQ(DateUtil::weekDayFromDateTime(QDateTime(date, QTime(12, 0))), QString::fromUtf8(names[i]));
        EXPECT_EQ(DateUtil::weekDayFromDateTime(date), QString::fromUtf8(names[i]));
    }
}

// The time of day in the text counts: today at 00:00:00 passes, but 00:00:01 is already false,
// whatever the clock says now.
TEST(DateUtilTest, TodayOrBeforeComparesWithTodaysMidnight) {
    struct Case { std::optional<QString> text; bool expected; };
    const Case cases[] = {
        {today(), true},
        {today() + " 00:00:00", true},
        {today() + "T00:00", true},
        {dayOffset(-1), true},
        {dayOffset(-1) + " 23:59:59", true},
        {dayOffset(1), false},
        {today() + " 08:00:00", false},
        {today() + "T00:00:01", false},
        {std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("<none>").toStdString());
        EXPECT_EQ(DateUtil::isTodayOrBefore(c.text), c.expected);
    }
}

TEST(DateUtilTest, ZoneDesignatorIsHonoured) {
    // 10:30 UTC and 18:30 at +08:00 are the same instant. Both are compared as local time, so the
    // test holds in any time zone; text without a designator is read as local.
    const QDateTime utc(QDate(2024, 3, 1), QTime(10, 30), Qt::UTC);
    EXPECT_EQ(DateUtil::parse("2024-03-01T10:30:00Z"), utc.toLocalTime());
    EXPECT_EQ(DateUtil::parse("2024-03-01T18:30:00+08:00"), utc.toLocalTime());
    EXPECT_EQ(DateUtil::parse("2024-03-01 10:30"), QDateTime(QDate(2024, 3, 1), QTime(10, 30), Qt::LocalTime));
}

TEST(DateUtilTest, MonthAndDayMayLackTheirLeadingZero) {
    struct Case { const char* text; QDate date; };
    const Case cases[] = {
        {"2012-5-20", QDate(2012, 5, 20)},
        {"2012-05-20", QDate(2012, 5, 20)},
        {"2012-12-3", QDate(2012, 12, 3)},
        {"2025-1-1", QDate(2025, 1, 1)},
        {"2016-2-29 08:30", QDate(2016, 2, 29)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateUtil::parse(QString::fromUtf8(c.text)).date(), c.date);
    }
    const int year = QDate::currentDate().year();
    EXPECT_EQ(DateUtil::calculateYearDifference(QStringLiteral("%1-5-20").arg(year - 13)), 13);
}

TEST(DateUtilTest, NoDateIsAFormatError) {
    // These probe the edges of the short form: a month may have one digit but not three, the day
    // may not be missing, and 30 February stays invalid without padding. A valid date with hour 25
    // fails as a whole.
    for (const char* text : {"", "abc", "2024/03/01", "2024-13-01", "2024-02-30", "2024-03-01 25:00", "24-03-01",
                             "2024-003-01", "2024-3-", "2024-2-30"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(DateUtil::isTodayOrBefore(QString::fromUtf8(text)), DateFormatError);
        EXPECT_THROW(DateUtil::calculateYearDifference(QString::fromUtf8(text)), DateFormatError);
    }
}

TEST(DateUtilTest, YearDifferenceIgnoresMonthAndDay) {
    const int year = QDate::currentDate().year();
    // 31 December and 1 January of last year both give 1, as only the years are subtracted.
    EXPECT_EQ(DateUtil::calculateYearDifference(QStringLiteral("%1-12-31").arg(year - 1)), 1);
    EXPECT_EQ(DateUtil::calculateYearDifference(QStringLiteral("%1-01-01").arg(year - 1)), 1);
    EXPECT_EQ(DateUtil::calculateYearDifference(QStringLiteral("%1-12-31 23:00:00").arg(year - 10)), 10);
    EXPECT_EQ(DateUtil::calculateYearDifference(today()), 0);
}

}
