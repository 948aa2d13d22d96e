// The double's arrange-course list: every filter key, the order by
// enrolment time, ten rows a page, and "schedule_no" following the lessons
// scheduled in the same run.

#include "support/page_test.h"

#include <vector>

using DJson = ServiceDouble::Json;

namespace {

// Tests send a filter through call(), then compare the reply's total and page count, or the row
// ids that ids() picks out in their shown order.
class ArrangeListTest : public PageTest {
protected:
    // Turns the agent's callback into a plain return value by running the event loop until the
    // outcome arrives, for at most ten seconds. Null marks "no answer yet", so a function whose
    // outcome is null would also run into the timeout.
    DJson call(const char* func, const DJson& param) {
        DJson out;
        agent().call(QString::fromUtf8(func), param, [&](const QString&, const Json& outcome) {
            // Going through text turns the page's Json into the double's own Json type, which the
            // expectations use.
            out = DJson::parse(outcome.dump());
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return !out.is_null(); }, 10000)) << func;
        return out;
    }
    static std::vector<long long> ids(const DJson& page) {
        std::vector<long long> out;
        for (const DJson& row : page.value("list", DJson::array())) out.push_back(row.value("id", 0LL));
        return out;
    }
};

TEST_F(ArrangeListTest, FiltersOrdersAndPages) {
    struct Case {
        const char* name;
        const char* param;
        long long total;
        std::vector<long long> shown;
    };
    // The totals count matching rows over all pages, while the id lists hold one page: 28 rows
    // fill two pages and leave 8 for the third. Row 5031 is both a trial and scheduled, so it is
    // in the one-course case but drops out of the last one.
    const std::vector<Case> cases = {
        {"first page, newest first", R"({"order": "DESC", "schedule": 0, "page": 1})", 28,
         {5012, 5011, 5013, 5014, 5015, 5016, 5017, 5018, 5019, 5002}},
        {"oldest first", R"({"order": "ASC", "schedule": 0, "page": 1})", 28,
         {5036, 5035, 5001, 5034, 5033, 5032, 5031, 5030, 5029, 5028}},
        {"last page", R"({"order": "DESC", "schedule": 0, "page": 3})", 28,
         {5030, 5031, 5032, 5033, 5034, 5001, 5035, 5036}},
        {"past the last page", R"({"order": "DESC", "schedule": 0, "page": 4})", 28, {}},
        {"one course", R"({"grade_id": 7, "subject_id": 1, "type_id": 2, "order": "DESC", "schedule": 0, "page": 1})",
         4, {5012, 5011, 5013, 5031}},
        {"trials", R"({"trial": "体验", "order": "DESC", "schedule": 0, "page": 1})", 9,
         {5014, 5015, 5018, 5002, 5023, 5027, 5031, 5032, 5035}},
        {"cleared type filter", R"({"trial": "", "order": "DESC", "schedule": 0, "page": 3})", 28,
         {5030, 5031, 5032, 5033, 5034, 5001, 5035, 5036}},
        {"one staff member", R"({"staff_id": 13, "order": "DESC", "schedule": 0, "page": 1})", 5,
         {5013, 5019, 5022, 5027, 5033}},
        {"unknown staff member", R"({"staff_id": 99, "order": "DESC", "schedule": 0, "page": 1})", 0, {}},
        {"scheduled", R"({"order": "DESC", "schedule": 1, "page": 1})", 10,
         {5016, 5018, 5020, 5022, 5025, 5026, 5029, 5031, 5034, 5001}},
        {"regular ones to schedule of one course",
         R"({"grade_id": 7, "subject_id": 1, "type_id": 2, "trial": "正式", "order": "DESC", "schedule": 2, "page": 1})",
         3, {5012, 5011, 5013}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DJson page = call("memberScheduleList", DJson::parse(c.param));
        EXPECT_EQ(page.value("total", -1LL), c.total);
        // Rounds up to whole pages: 28 rows give 37 / 10 = 3. No rows would give 9 / 10 = 0, which
        // is raised to 1, so an empty list still reports one page.
        EXPECT_EQ(page.value("total_page", -1LL), std::max(1LL, (c.total + 9) / 10));
        EXPECT_EQ(ids(page), c.shown);
    }
}

TEST_F(ArrangeListTest, ScheduledLessonsMoveARowOutOfTheRowsToSchedule) {
    const char* course = R"({"grade_id": 7, "subject_id": 1, "type_id": 2, "trial": "正式", "order": "DESC", "page": 1, "schedule": )";
    // The course text stops right after the "schedule" key; the state and the closing brace
    // complete it.
    const auto withState = [&](int state) { return DJson::parse(std::string(course) + std::to_string(state) + "}"); };
    // Both "ids" and "lessons" are JSON written as text inside the parameter, not nested arrays.
    // One call gives the same lesson to two rows.
    const DJson added = call("memberScheduleAdd",
                             DJson{{"ids", "[5011,5012]"},
                                   {"lessons", R"([{"date": "2025-03-03", "begin_time": "09:00", "end_time": "11:00", "lesson_id": null}])"}});
    ASSERT_EQ(added, DJson(true));
    EXPECT_EQ(ids(call("memberScheduleList", withState(2))), (std::vector<long long>{5013}));
    const DJson scheduled = call("memberScheduleList", withState(1));
    // A fatal check, because the next line indexes the first row.
    ASSERT_EQ(ids(scheduled), (std::vector<long long>{5012, 5011}));
    EXPECT_EQ(scheduled["list"][0].value("schedule_no", 0LL), 1);
}

}  // namespace
