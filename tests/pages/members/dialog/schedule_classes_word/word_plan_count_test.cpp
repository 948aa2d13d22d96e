/*
 * Checks the arithmetic and text behind a word plan: how many study days a period holds, how many
 * words fall on each, how weekday flags convert between Sunday-first JSON and Monday-first lists,
 * and how a date is written. The first table feeds its day count straight into the words-per-day
 * call, so the two are checked as a pair.
 */
#include "pages/members/dialog/schedule_classes_word/word_plan_count.h"

#include <gtest/gtest.h>

namespace {

// Builds seven Monday-first flags from indexes 0 (Monday) to 6 (Sunday); an index outside that
// range would reach past the list.
QList<bool> on(std::initializer_list<int> mondayFirstDays) {
    QList<bool> flags(7, false);
    for (int d : mondayFirstDays) flags[d] = true;
    return flags;
}
const QList<bool> kAllDays(7, true);

TEST(WordPlanCount, StudyDaysAndWordsPerStudyDay) {
    struct Case {
        const char* name;
        QDate start;
        QDate end;
        QList<bool> days;
        qint64 words;
        int studyDays;
        qint64 perDay;
    };
    const QDate monday(2025, 7, 7);
    // Both ends of a period count. Monday 7 July plus 13 days holds two Mondays, Wednesdays and
    // Fridays, so 6 days, and 500 / 6 = 83.3 gives 83, while 25 / 2 = 12.5 goes up to 13.
    const QList<Case> cases{
        {"today only", monday, monday, kAllDays, 0, 1, 0},
        {"today only, 500 words", monday, monday, kAllDays, 500, 1, 500},
        {"two weeks, Mon Wed Fri", monday, monday.addDays(13), on({0, 2, 4}), 500, 6, 83},
        {"25 over 2 rounds half up", monday, monday.addDays(1), kAllDays, 25, 2, 13},
        {"24 over 5", monday, monday.addDays(4), kAllDays, 24, 5, 5},
        {"start after end", monday.addDays(1), monday, kAllDays, 500, 0, 0},
        {"no weekday on", monday, monday.addDays(13), on({}), 500, 0, 0},
        {"only Sunday, from a Wednesday over ten days", QDate(2025, 7, 9), QDate(2025, 7, 18), on({6}), 90, 1, 90},
        {"a period that ends mid-week counts its partial week", QDate(2025, 7, 12), QDate(2025, 7, 22),
         on({5, 6, 0}), 7, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int days = WordPlanCount::studyDays(c.start, c.end, c.days);
        EXPECT_EQ(days, c.studyDays);
        // Rows with 0 study days also pin that the division yields 0 instead of failing.
        EXPECT_EQ(WordPlanCount::wordsPerStudyDay(c.words, days), c.perDay);
    }
    EXPECT_EQ(WordPlanCount::studyDays(std::nullopt, monday, kAllDays), 0);
    EXPECT_EQ(WordPlanCount::studyDays(monday, std::nullopt, kAllDays), 0);
}

TEST(WordPlanCount, StudyDaysMatchADayByDayTallyOverAYear) {
    const QDate start(2025, 1, 1);
    // 37 is five weeks and 2 days, so successive spans end on different weekdays and leave partial
    // weeks of different lengths.
    for (int span = 0; span < 400; span += 37) {
        const QDate end = start.addDays(span);
        const QList<bool> days = on({1, 5});
        int tally = 0;
        // Qt numbers Monday as 1, hence the minus one for the Monday-first list.
        for (QDate d = start; d <= end; d = d.addDays(1)) tally += days[d.dayOfWeek() - 1] ? 1 : 0;
        EXPECT_EQ(WordPlanCount::studyDays(start, end, days), tally) << span;
    }
}

TEST(WordPlanCount, WeekDayFlagsBothWays) {
    struct Case {
        Json sundayFirst;
        std::optional<QList<int>> mondayFirst;
    };
    const QList<Case> cases{
        {Json::parse("[0,1,0,1,0,1,0]"), QList<int>{1, 0, 1, 0, 1, 0, 0}},
        {Json::parse("[1,0,0,0,0,0,0]"), QList<int>{0, 0, 0, 0, 0, 0, 1}},
        {Json::parse("[0,1,1,1,1,1,1]"), QList<int>{1, 1, 1, 1, 1, 1, 0}},
        {Json::parse("[0,1,0,1,0,1]"), std::nullopt},
        {Json::parse("[0,1,0,1,0,1,0,1]"), std::nullopt},
        {Json::parse("\"0101010\""), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sundayFirst.dump());
        const auto flags = WordPlanCount::mondayFirst(c.sundayFirst);
        EXPECT_EQ(flags, c.mondayFirst);
        // Input that is not a list of exactly seven has no flags to convert back.
        if (!flags) continue;
        QList<bool> chips;
        for (int f : *flags) chips.append(f == 1);
        EXPECT_EQ(WordPlanCount::jsonListText(WordPlanCount::sundayFirst(chips)).toStdString(), c.sundayFirst.dump());
    }
}

TEST(WordPlanCount, DateTextCarriesTheWeekday) {
    EXPECT_EQ(WordPlanCount::obtainDateText(QDate(2025, 7, 7)), QStringLiteral("2025-07-07  周一"));
    EXPECT_EQ(WordPlanCount::obtainDateText(QDate(2025, 7, 13)), QStringLiteral("2025-07-13  周日"));
    // Without a date the two separating spaces remain, so the text is not empty.
    EXPECT_EQ(WordPlanCount::obtainDateText(std::nullopt), QStringLiteral("  "));
}

}  // namespace
