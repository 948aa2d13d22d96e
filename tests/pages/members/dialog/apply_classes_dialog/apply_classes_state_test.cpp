/*
 * Checks the rules behind the enrolment form without any window. The helpers build a small filter,
 * a staff list and a member, and filled() joins them into a form that passes, which most tests
 * then spoil in one place. The result of confirm() is read in three ways: request values when all
 * is well, a toast text for a missing choice, or an error flag on the state for the amount and the
 * dates. Expected indexes and ids follow from the order of the helper lists, so a change there
 * moves them.
 */
#include "pages/members/dialog/apply_classes_dialog/apply_classes_state.h"

#include <gtest/gtest.h>

using State = ApplyClassesState;
using model::enroll_filter_data::EnrollFilterData;

namespace {
// The subject and the type that get preselected both sit at index 1, so a preselection that simply
// took the first entry would fail the tests.
EnrollFilterData filter() {
    return EnrollFilterData::fromJson(Json::parse(R"({
        "subjects": [
            {"id": 1, "name": "小学英语", "grades": [{"id": 3, "name": "三年级"}]},
            {"id": 2, "name": "初中数学", "grades": [{"id": 7, "name": "初一"}, {"id": 8, "name": "初二"}]}
        ],
        "types": [{"id": 1, "name": "一对一"}, {"id": 4, "name": "创新班A"}]})"));
}

model::List<State::Staffs> staffs() {
    model::List<State::Staffs> list;
    for (const auto& [id, name] : std::vector<std::pair<qint64, const char*>>{{11, "王丽"}, {12, "赵强"}})
        list.append(std::make_shared<State::Staffs>(State::Staffs{.id = id, .name = QString::fromUtf8(name)}));
    return list;
}

// A null name leaves staffName unset, which differs from "", a name that is set but empty; the
// tests use both.
model::Ptr<model::members::Members> member(const char* staffName) {
    auto m = std::make_shared<model::members::Members>();
    m->id = 1001;
    if (staffName) m->staffName = QString::fromUtf8(staffName);
    return m;
}

// A form that passes every check.
State filled() {
    // The constructor picks the staff by the member's name, here index 0 with id 11, and
    // applyFilter() then fills the first row. The tests count on both having happened.
    State s(staffs(), member("王丽"));
    s.applyFilter(filter());
    s.trial = 0;
    // The start goes first because a start pick can drop an end already chosen.
    s.pickStart(QDate(2025, 7, 1));
    s.pickEnd(QDate(2025, 12, 31));
    s.channelIndex = 1;
    return s;
}
}

// Covers division and its gaps: 100 over 3 is rounded to 33.33, zero or empty hours give "--"
// instead of a division, and an amount that is empty or a lone point counts as 0.
TEST(ApplyClassesState, PricePerHour) {
    const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
        {"100", "3", "33.33元/课时"}, {"100", "0", "--元/课时"},  {"100", "", "--元/课时"},
        {"", "4", "0.00元/课时"},     {".", "2", "0.00元/课时"},   {"12.5", "1", "12.50元/课时"},
    };
    for (const auto& [amount, hours, shown] : cases)
        EXPECT_EQ(State::pricePerHourText(amount, hours), QString::fromUtf8(shown)) << amount << " / " << hours;
}

TEST(ApplyClassesState, AmountsThatStopAtTheInlineError) {
    // Each of these reads as zero or as no number. They set amountError and return neither values
    // nor a toast, while 0.5 further down passes even with the hours left empty.
    for (const char* amount : {"", "0", "0.00", ".", "0."}) {
        State s = filled();
        const auto out = s.confirm(amount, "12", {});
        EXPECT_FALSE(out.values) << amount;
        EXPECT_TRUE(out.toast.isEmpty()) << amount;
        EXPECT_TRUE(s.amountError) << amount;
    }
    State s = filled();
    EXPECT_TRUE(s.confirm("0.5", "", {}).values);
    EXPECT_FALSE(s.amountError);
}

// Most cases break two entries at once, and the expected answer belongs to the earlier one. That
// pins the order: trial, dates, subject, grade, type, payment channel, staff. The added blank row
// shows that rows after the first are checked too.
TEST(ApplyClassesState, ConfirmStopsAtTheFirstMissingEntryInOrder) {
    struct Case {
        std::function<void(State&)> spoil;
        const char* toast;  // empty: an inline error
    };
    const std::vector<Case> cases = {
        {[](State& s) { s.trial = -1; s.startDate.reset(); }, "请选择课程类型"},
        {[](State& s) { s.endDate.reset(); s.channelIndex = -1; }, ""},
        {[](State& s) { s.addRow(); s.channelIndex = -1; }, "请选择报名科目"},
        {[](State& s) { s.updateGrades(0, 0); s.staffIndex = -1; }, "请选择年级"},
        {[](State& s) { s.enrollItems[0].typeIndex = -1; s.channelIndex = -1; }, "请选择班型"},
        {[](State& s) { s.channelIndex = -1; s.staffIndex = -1; }, "请选择支付方式"},
        {[](State& s) { s.staffIndex = -1; }, "请选择经办人"},
    };
    for (const Case& k : cases) {
        State s = filled();
        k.spoil(s);
        const auto out = s.confirm("100", "3", {});
        EXPECT_FALSE(out.values) << k.toast;
        EXPECT_EQ(out.toast, QString::fromUtf8(k.toast));
    }
    State untouched = filled();
    untouched.trial = -1;
    untouched.startDate.reset();
    // The amount is empty and the start date missing as well, yet neither flag is set, because
    // confirm stops at the trial choice first.
    untouched.confirm("", "", {});
    EXPECT_FALSE(untouched.amountError) << "a missing trial choice leaves the inline errors alone";
    EXPECT_FALSE(untouched.dateError);
}

TEST(ApplyClassesState, TheRequestValuesFollowTheRowsAndTheMode) {
    State s = filled();
    s.addRow();
    // The call sets the second row's subject to index 0 and brings in its grades, so it must come
    // before the grade index. The request carries ids looked up from these indexes: subject 0,
    // grade 0 and type 0 become 1, 3 and 1.
    s.updateGrades(1, 0);
    s.enrollItems[1].gradeIndex = 0;
    s.enrollItems[1].typeIndex = 0;
    auto values = s.confirm("100", "12", QStringLiteral("周末"));
    ASSERT_TRUE(values.values);
    EXPECT_EQ(values.values->lessons.dump(),
              R"([{"subject_id":2,"grade_id":7,"type_id":4},{"subject_id":1,"grade_id":3,"type_id":1}])");
    EXPECT_EQ(values.values->memberId, 1001);
    EXPECT_EQ(values.values->staffId, 11);
    EXPECT_EQ(values.values->channel, "支付宝");
    EXPECT_EQ(values.values->lessonTimes, 12);
    EXPECT_EQ(values.values->beginDate, QStringLiteral("2025-07-01"));
    EXPECT_EQ(values.values->endDate, QStringLiteral("2025-12-31"));
    EXPECT_EQ(values.values->price, 100.0);
    EXPECT_EQ(s.tabOfMode(), 1);

    // Word learning: rows neither checked nor sent; hidden hours still count.
    State word = filled();
    // This blank row would stop an ordinary confirm with "请选择报名科目"; in word mode it must not.
    word.addRow();
    word.courseMode = State::kWordMode;
    const auto sent = word.confirm("9.9", "12", {});
    ASSERT_TRUE(sent.values);
    EXPECT_EQ(sent.values->lessons.dump(), "[]");
    EXPECT_EQ(sent.values->lessonTimes, 12);
    EXPECT_EQ(word.tabOfMode(), 2);
    EXPECT_EQ(word.enrollItems.size(), 2) << "the rows stay for a switch back";

    State cleared = filled();
    // Cleared hours do not block the confirm and are sent as 0.
    EXPECT_EQ(cleared.confirm("100", "", {}).values->lessonTimes, 0);
}

TEST(ApplyClassesState, PreselectionFillsTheFirstRowOnly) {
    State s(staffs(), member(nullptr));
    // The second row is added before the filter arrives, so both rows are there to be filled and
    // leaving the second at -1 is a real result.
    s.addRow();
    s.applyFilter(filter());
    EXPECT_EQ(s.enrollItems[0].subjectIndex, 1);
    EXPECT_EQ(s.enrollItems[0].gradeIndex, 0);
    EXPECT_EQ(s.enrollItems[0].typeIndex, 1);
    EXPECT_EQ(s.enrollItems[1].subjectIndex, -1);
    EXPECT_EQ(s.enrollItems[1].typeIndex, -1);

    // When the preselection finds nothing it takes, the indexes stay at -1 and do not fall back to
    // the first entry.
    State none(staffs(), member(nullptr));
    none.applyFilter(EnrollFilterData::fromJson(Json::parse(R"({"subjects": [{"id": 1, "name": "英语", "grades": []}],
                                                               "types": [{"id": 1, "name": "一对一"}]})")));
    EXPECT_EQ(none.enrollItems[0].subjectIndex, -1);
    EXPECT_EQ(none.enrollItems[0].typeIndex, -1);
}

TEST(ApplyClassesState, ANewSubjectClearsTheGradeButKeepsTheType) {
    State s = filled();
    // Moves the row from the subject with two grades to the one with a single grade. The old grade
    // index 0 would now point at a different grade, so it is reset, while the types do not depend
    // on the subject.
    s.updateGrades(0, 0);
    EXPECT_EQ(s.enrollItems[0].gradeIndex, -1);
    EXPECT_EQ(s.enrollItems[0].grades.size(), 1);
    EXPECT_EQ(s.enrollItems[0].typeIndex, 1);
    s.removeRow(0);
    EXPECT_EQ(s.enrollItems.size(), 1) << "the first row stays";
}

TEST(ApplyClassesState, AStartPickClearsTheEndAndTheDateError) {
    State s = filled();
    s.endDate.reset();
    s.confirm("100", "3", {});
    ASSERT_TRUE(s.dateError);
    s.pickStart(QDate(2026, 1, 5));
    EXPECT_FALSE(s.dateError) << "the error line goes with a pick although the end is missing";
    // The earliest day for the end is the picked start, 2026-01-05, and not the earlier day passed
    // in.
    EXPECT_EQ(s.endFirstDay(QDate(2025, 1, 1)), QDate(2026, 1, 5));
    s.pickEnd(QDate(2026, 3, 1));
    // The end of 1 March would lie before the new start of 1 April, so it is dropped and the next
    // confirm reports the date error again.
    s.pickStart(QDate(2026, 4, 1));
    EXPECT_FALSE(s.endDate);
    s.confirm("100", "3", {});
    EXPECT_TRUE(s.dateError);
}

// The index is found by name in the staff list. An unknown name, an empty name and an empty list
// each give -1, which confirm later treats as a missing choice.
TEST(ApplyClassesState, TheMembersOwnStaffIsChosenByName) {
    EXPECT_EQ(State(staffs(), member("赵强")).staffIndex, 1);
    EXPECT_EQ(State(staffs(), member("孙老师")).staffIndex, -1);
    EXPECT_EQ(State(staffs(), member("")).staffIndex, -1);
    EXPECT_EQ(State({}, member("王丽")).staffIndex, -1);
}
