/*
 * Checks the time and date logic of a new lesson row: choosing a begin hour or minute fills in the
 * parts still unset, and an end that was already chosen is left alone. The decoding of WordModel
 * is tested here too.
 */
#include "data/model/new_lessons_data.h"
#include "data/model/word_model.h"

#include "model_test_util.h"

using namespace model;
using namespace model::new_lessons_data;
using namespace model_test;

namespace {

// Bundles the four fields so that one comparison covers them; -1 marks a part not yet set.
struct Times {
    int beginHour, beginMinute, endHour, endMinute;
    bool operator==(const Times&) const = default;
};
Times times(const NewLessonsData& row) { return {row.beginHour, row.beginMinute, row.endHour, row.endMinute}; }

TEST(NewLessonsData, StartsUnset) {
    EXPECT_EQ(times(NewLessonsData{}), (Times{-1, -1, -1, -1}));
}

TEST(NewLessonsData, SelectBeginHourDefaultsTheEnd) {
    // The end hour is the begin hour plus two while that stays within 23: 8 gives 10 and 21 gives
    // 23. For 22 the sum would be 24, so the end becomes hour 23 with minute value 5, as it does
    // for 23.
    struct Row {
        int hour;
        Times expected;
    } rows[] = {
        {22, {22, 0, 23, 5}},
        {21, {21, 0, 23, 0}},
        {8, {8, 0, 10, 0}},
        {23, {23, 0, 23, 5}},
        {0, {0, 0, 2, 0}},
    };
    for (const Row& r : rows) {
        NewLessonsData row;
        row.selectBeginHour(r.hour);
        EXPECT_EQ(times(row), r.expected) << r.hour;
    }
}

TEST(NewLessonsData, SelectBeginMinuteDefaultsHourAndEnd) {
    NewLessonsData row;
    // With no begin hour yet, the minute sets it to 0, and the end takes the same minute two hours
    // later.
    row.selectBeginMinute(3);
    EXPECT_EQ(times(row), (Times{0, 3, 2, 3}));
    NewLessonsData late;
    // Set directly and not through selectBeginHour, so the end is still unset when the minute is
    // chosen.
    late.beginHour = 22;
    late.selectBeginMinute(2);
    EXPECT_EQ(times(late), (Times{22, 2, 23, 5}));
}

TEST(NewLessonsData, AChosenEndIsKept) {
    NewLessonsData row;
    row.endHour = 10;
    row.endMinute = 0;
    row.selectBeginHour(9);
    EXPECT_EQ(times(row), (Times{9, 0, 10, 0}));
    row.selectBeginMinute(4);
    EXPECT_EQ(times(row), (Times{9, 4, 10, 0}));
    // An end before the begin is left for the dialog's check on submit.
    row.selectBeginHour(15);
    EXPECT_EQ(times(row), (Times{15, 4, 10, 0}));
}

TEST(NewLessonsData, ObtainDateText) {
    NewLessonsData row;
    row.date = q("2025-01-01");
    // Without a dateTime only the two separating spaces remain, and the call also overwrites date,
    // so the preset text is cleared.
    EXPECT_EQ(row.obtainDateText(), q("  "));
    EXPECT_EQ(row.date, QString());
    row.dateTime = QDateTime(QDate(2025, 3, 3), QTime(0, 0));
    // The two dates fall on a Monday and a Sunday, which covers both ends of the week.
    EXPECT_EQ(row.obtainDateText(), q("2025-03-03  周一"));
    EXPECT_EQ(row.date, q("2025-03-03"));
    row.dateTime = QDateTime(QDate(2025, 3, 9), QTime(18, 30));
    EXPECT_EQ(row.obtainDateText(), q("2025-03-09  周日"));
}

TEST(WordModel, ReadsOptionalKeys) {
    using word_model::WordModel;
    const WordModel m = WordModel::fromJson(parse(R"({"id": 2, "name": "周二"})"));
    EXPECT_EQ(m.id, 2);
    EXPECT_EQ(m.name, q("周二"));
    EXPECT_EQ(m.total, std::nullopt);
    // Empty until something sets it, so unset can be told from false.
    EXPECT_FALSE(m.isSelect.has_value());
    runDecodeCases({{"empty", "{}", std::nullopt}, {"total text", R"({"total": "30"})", "total"}, {"id real", R"({"id": 1.0})", "id"}},
                   [](const Json& j) { WordModel::fromJson(j); });
}

}  // namespace
