/*
 * Drives the arrange-course controller against the in-process service double and checks the text
 * of its requests, the rows it shows and its selection state. The controller tests get it from
 * registered(), which waits for the start-up loads, so list request 1 is already counted and a
 * test's first own reload is number 2. Scripted replies have to be set before the action whose
 * request takes them. The rule behind the batch button is tested without a controller, on rows
 * built by hand, since its result depends on the rows alone.
 */
#include "arrange_course_fixture.h"

#include "pages/arrange_course/batch_schedule_rule.h"

#include <functional>

namespace {

using Item = ArrangeCourseController::ScheduleItem;

TEST_F(ArrangeCourseTest, StartLoadsOptionsStaffAndTheFirstPage) {
    ArrangeCourseController* c = registered();
    EXPECT_EQ(lastParam("memberScheduleListFilter"), DJson::object());
    EXPECT_EQ(lastParam("staffList"), DJson::object());
    ASSERT_EQ(sent("memberScheduleList"), 1);
    // Comparing the dumped text checks the order of the keys as well as their values. The trial
    // key is absent until a type is first chosen; once cleared it stays as an empty string, as the
    // steps of the next test show.
    EXPECT_EQ(lastParam("memberScheduleList").dump(), R"({"order":"DESC","schedule":0,"page":1})");
    EXPECT_EQ(shownIds(c), (std::vector<qint64>{5012, 5011, 5013, 5014, 5015, 5016, 5017, 5018, 5019, 5002}));
    // The total counts the rows of the whole result, not those shown: 28 rows at 10 a page make
    // three pages, the last with 8.
    EXPECT_EQ(c->scheduleData->total, 28);
    EXPECT_EQ(c->gradeOptions.size(), 5);
    EXPECT_EQ(c->classTypeOptions.at(2)->name, QStringLiteral("自习督学"));
    ASSERT_EQ(c->staffOptions.size(), 4);
    EXPECT_EQ(c->staffOptions.at(3)->name, QStringLiteral("赵敏"));
}

// Every choice reloads page 1 with the keys in their order; the steps run
// one after another on one controller, each from page 3.
TEST_F(ArrangeCourseTest, EachChoiceAndClearReloadsPageOne) {
    ArrangeCourseController* c = registered();
    using Choice = QString (ArrangeCourseController::*)(int);
    // One choice and its two results: shown is the text the call returns for the field, sent is
    // the exact parameter text of the reload it starts.
    struct Step {
        Choice choose;
        int index;
        const char* shown;
        const char* sent;
    };
    // The steps build on one another, so their order matters: grade position 4 puts grade_id 7
    // into the requests until position 5 takes it out again. Clearing differs by filter: grade,
    // subject, class type and staff drop their key, type leaves "trial" empty, and state goes back
    // to schedule 0. The key order is fixed and does not follow the order of choosing: staff_id
    // stands before schedule although the state was chosen first.
    const std::vector<Step> steps = {
        {&ArrangeCourseController::onSelectType, 0, "体验", R"({"trial":"体验","order":"DESC","schedule":0,"page":1})"},
        {&ArrangeCourseController::onSelectType, -1, "类型", R"({"trial":"","order":"DESC","schedule":0,"page":1})"},
        {&ArrangeCourseController::onSelectGrade, 4, "初一",
         R"({"grade_id":7,"trial":"","order":"DESC","schedule":0,"page":1})"},
        {&ArrangeCourseController::onSelectSubject, 0, "英语",
         R"({"grade_id":7,"subject_id":1,"trial":"","order":"DESC","schedule":0,"page":1})"},
        {&ArrangeCourseController::onSelectClassType, 1, "小班课",
         R"({"grade_id":7,"subject_id":1,"type_id":2,"trial":"","order":"DESC","schedule":0,"page":1})"},
        {&ArrangeCourseController::onSelectType, 1, "正式",
         R"({"grade_id":7,"subject_id":1,"type_id":2,"trial":"正式","order":"DESC","schedule":0,"page":1})"},
        {&ArrangeCourseController::onSelectState, 1, "待排课",
         R"({"grade_id":7,"subject_id":1,"type_id":2,"trial":"正式","order":"DESC","schedule":2,"page":1})"},
        {&ArrangeCourseController::onSelectStaff, 2, "刘芳",
         R"({"grade_id":7,"subject_id":1,"type_id":2,"trial":"正式","staff_id":13,"order":"DESC","schedule":2,"page":1})"},
        {&ArrangeCourseController::onSelectState, 0, "已排课",
         R"({"grade_id":7,"subject_id":1,"type_id":2,"trial":"正式","staff_id":13,"order":"DESC","schedule":1,"page":1})"},
        {&ArrangeCourseController::onSelectState, -1, "状态",
         R"({"grade_id":7,"subject_id":1,"type_id":2,"trial":"正式","staff_id":13,"order":"DESC","schedule":0,"page":1})"},
        {&ArrangeCourseController::onSelectStaff, -1, "督导",
         R"({"grade_id":7,"subject_id":1,"type_id":2,"trial":"正式","order":"DESC","schedule":0,"page":1})"},
        // Positions outside the options clear the value and show the title.
        {&ArrangeCourseController::onSelectGrade, 5, "年级",
         R"({"subject_id":1,"type_id":2,"trial":"正式","order":"DESC","schedule":0,"page":1})"},
        {&ArrangeCourseController::onSelectStaff, 4, "督导",
         R"({"subject_id":1,"type_id":2,"trial":"正式","order":"DESC","schedule":0,"page":1})"},
        {&ArrangeCourseController::onSelectSubject, -1, "科目",
         R"({"type_id":2,"trial":"正式","order":"DESC","schedule":0,"page":1})"},
        {&ArrangeCourseController::onSelectClassType, -1, "班型", R"({"trial":"正式","order":"DESC","schedule":0,"page":1})"},
        {&ArrangeCourseController::onSelectType, 7, "类型", R"({"trial":"","order":"DESC","schedule":0,"page":1})"},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        // Moves the controller off page 1, so that the page 1 seen in the request and in the
        // controller can only come from the choice.
        c->currentPage = 3;
        // waitLists takes the total since start-up, so the count is read anew in each step: the
        // first step waits for request 2, the sixteenth for request 17.
        const int before = sent("memberScheduleList");
        EXPECT_EQ((c->*steps[i].choose)(steps[i].index), QString::fromUtf8(steps[i].shown));
        waitLists(before + 1);
        EXPECT_EQ(lastParam("memberScheduleList").dump(), steps[i].sent);
        EXPECT_EQ(c->currentPage(), 1);
    }
    // The index keeps the position it was given even if that position holds no option: 5 is one
    // past the five grades, and it is not turned into -1.
    EXPECT_EQ(c->gradeIndex(), 5);
    EXPECT_EQ(c->typeIndex(), 7);
}

TEST_F(ArrangeCourseTest, OrderAndPageKeepTheFilters) {
    ArrangeCourseController* c = registered();
    c->onSelectState(1);
    waitLists(2);
    c->onPageChanged(2);
    waitLists(3);
    EXPECT_EQ(lastParam("memberScheduleList").dump(), R"({"order":"DESC","schedule":2,"page":2})");
    EXPECT_EQ(shownIds(c), (std::vector<qint64>{5024, 5027, 5028, 5030, 5032, 5033, 5035, 5036}));
    // Unlike a filter choice, a change of order reloads the page being shown, so the request still
    // asks for page 2.
    c->toggleOrder();
    waitLists(4);
    EXPECT_EQ(lastParam("memberScheduleList").dump(), R"({"order":"ASC","schedule":2,"page":2})");
    EXPECT_EQ(c->currentPage(), 2);
    EXPECT_FALSE(c->isDesc());
}

TEST_F(ArrangeCourseTest, AnErrorOrUnreadableReplyKeepsTheRows) {
    ArrangeCourseController* c = registered();
    const auto before = shownIds(c);
    ServiceDouble::Scripted refused;
    refused.entry = DJson{{"errno", 1}, {"errMsg", "系统繁忙"}};
    service->script("memberScheduleList", refused);
    ServiceDouble::Scripted unreadable;
    // This reply carries no errno, so it is not a refusal; it fails because its total is text
    // where a number is expected.
    unreadable.entry = DJson{{"data", {{"total", "many"}}}};
    service->script("memberScheduleList", unreadable);
    // Load 2 takes the refusal and load 3 the unreadable reply, in the order they were scripted.
    // Both ask for page 3, and the second is sent although the page is the same. The ids, the
    // total of 28 and the 3 pages from the start-up load must survive both.
    for (int load = 2; load <= 3; ++load) {
        c->onPageChanged(3);
        waitLists(load);
        EXPECT_EQ(shownIds(c), before);
        EXPECT_EQ(c->scheduleData->total, 28);
        EXPECT_EQ(c->scheduleData->totalPage, 3);
    }
}

// The service client takes one call of a function at a time: choices made
// while a page is on its way are sent once it is in, and only the last one.
TEST_F(ArrangeCourseTest, QuickChoicesOnASlowReplyEndOnTheLastChoice) {
    ArrangeCourseController* c = registered();
    ServiceDouble::Scripted slow;
    slow.delayMs = 400;
    service->script("memberScheduleList", slow);
    c->onSelectGrade(4);
    // 50 ms is well inside the 400 ms delay, so the grade request is still on its way when the
    // next two choices are made.
    QTest::qWait(50);
    c->onSelectSubject(0);
    c->onSelectClassType(1);
    waitLists(3);
    // Three in all: the start-up load, the grade choice, and one request for subject and class
    // type together. The subject is not sent on its own.
    EXPECT_EQ(sent("memberScheduleList"), 3);
    EXPECT_EQ(lastParam("memberScheduleList").dump(),
              R"({"grade_id":7,"subject_id":1,"type_id":2,"order":"DESC","schedule":0,"page":1})");
    EXPECT_EQ(shownIds(c), (std::vector<qint64>{5012, 5011, 5013, 5031}));
}

TEST_F(ArrangeCourseTest, SelectAllFollowsTheRowsOnlyWhenSynced) {
    ArrangeCourseController* c = registered();
    for (int i = 0; i < c->scheduleList.size(); ++i) c->toggleItemSelection(i);
    // The rows run from 0 to 9, so position 10 is ignored and the count stays at 10.
    c->toggleItemSelection(10);  // no such row
    EXPECT_EQ(c->selectedCount(), 10);
    EXPECT_FALSE(c->isSelectAll());
    c->syncSelectAll();
    EXPECT_TRUE(c->isSelectAll());
    c->toggleItemSelection(0);
    EXPECT_TRUE(c->isSelectAll());
    // Unticking row 0 left nine rows ticked and the header box still on. The sync turns the box
    // off and, with it, unticks the other nine, which is why the count is 0 and not 9.
    c->syncSelectAll();
    EXPECT_FALSE(c->isSelectAll());
    EXPECT_EQ(c->selectedCount(), 0);
    c->toggleSelectAll(true);
    EXPECT_EQ(c->selectedCount(), 10);
    // A new page comes unticked; the header box keeps its state.
    c->onPageChanged(2);
    waitLists(2);
    EXPECT_EQ(c->selectedCount(), 0);
    EXPECT_TRUE(c->isSelectAll());
}

// Builds one unticked row for the rule. In the cases below a scheduleNo of 0 means not yet
// scheduled, and 1, 2 and 3 mean scheduled. The grade is optional because a row without one has to
// be compared too.
Item row(qint64 scheduleNo, qint64 trial, std::optional<qint64> grade, qint64 subject = 1, qint64 type = 2) {
    Item item;
    item.scheduleNo = scheduleNo;
    item.trial = trial;
    item.gradeId = grade;
    item.subjectId = subject;
    item.typeId = type;
    return item;
}

TEST(BatchScheduleRule, TheButtonSaysWhyItIsOff) {
    struct Case {
        const char* name;
        std::vector<std::pair<Item, bool>> rows;  // the row and whether it is ticked
        bool enabled;
        const char* text;
    };
    // Only ticked rows count: an unticked scheduled row or one of grade 5 does not turn the button
    // off. Being scheduled is judged before being of one course: a trial of grade 5 ticked with a
    // scheduled regular row of grade 7 breaks both rules, and the text names the scheduling. Two
    // missing grades match each other, while a missing grade and 7 do not. With nothing ticked the
    // button is off but keeps its normal text.
    const std::vector<Case> cases = {
        {"none ticked", {{row(0, 0, 7), false}, {row(0, 0, 7), false}}, false, "批量排课"},
        {"one unscheduled", {{row(0, 0, 7), true}, {row(3, 0, 7), false}}, true, "批量排课"},
        {"two of one course", {{row(0, 0, 7), true}, {row(0, 0, 5), false}, {row(0, 0, 7), true}}, true, "批量排课"},
        {"trial with regular", {{row(0, 1, 7), true}, {row(0, 0, 7), true}}, false, "请选择同一课程"},
        {"other subject", {{row(0, 0, 7, 1), true}, {row(0, 0, 7, 2), true}}, false, "请选择同一课程"},
        {"one scheduled", {{row(1, 0, 7), true}}, false, "请选择未排课课程"},
        {"scheduled among other courses", {{row(0, 1, 5), true}, {row(2, 0, 7), true}}, false, "请选择未排课课程"},
        {"both without grade", {{row(0, 0, std::nullopt), true}, {row(0, 0, std::nullopt), true}}, true, "批量排课"},
        {"one without grade", {{row(0, 0, std::nullopt), true}, {row(0, 0, 7), true}}, false, "请选择同一课程"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchScheduleRule::Rows rows;
        int ticked = 0;
        for (const auto& [item, on] : c.rows) {
            // The rule takes shared pointers, so each case row is copied to the heap and the tick
            // is set on the copy, leaving the table as it was.
            auto r = std::make_shared<Item>(item);
            r->isSelect = on;
            ticked += on;
            rows.append(r);
        }
        EXPECT_EQ(BatchScheduleRule::selectedCount(rows), ticked);
        EXPECT_EQ(BatchScheduleRule::isBatchScheduleEnabled(rows), c.enabled);
        EXPECT_EQ(BatchScheduleRule::buttonText(rows), QString::fromUtf8(c.text));
    }
}

TEST_F(ArrangeCourseTest, StaffListReplies) {
    struct Case {
        const char* name;
        std::optional<DJson> entry;  // none: the double's staff list
        int count;
    };
    const std::vector<Case> cases = {
        {"a list", std::nullopt, 4},
        {"a map holding the list", DJson{{"data", {{"data", {{{"id", 21}, {"name", "孙老师"}}}}}}}, 1},
        {"an error", DJson{{"errno", 1}, {"errMsg", "无权限"}}, 4},
        {"another shape", DJson{{"data", {{"rows", DJson::array()}}}}, 4},
        {"an unreadable row", DJson{{"data", {{{"id", "x"}}}}}, 4},
    };
    ArrangeCourseController* c = registered();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Puts four blank entries back before each case, as the map case leaves a single one. A
        // refused or unreadable reply must leave these four in place, while the map case must
        // replace them with its one entry.
        c->staffOptions = {std::make_shared<ArrangeCourseController::Staffs>(), std::make_shared<ArrangeCourseController::Staffs>(),
                           std::make_shared<ArrangeCourseController::Staffs>(), std::make_shared<ArrangeCourseController::Staffs>()};
        if (k.entry) service->script("staffList", withEntry(*k.entry));
        c->fetchEmployees();
        waitIdle("staffList");
        EXPECT_EQ(c->staffOptions.size(), k.count);
    }
}

TEST_F(ArrangeCourseTest, RefundFailuresSayWhyAndDoNotReload) {
    ArrangeCourseController* c = registered();
    struct Case {
        DJson entry;
        const char* message;
    };
    // The service's errMsg is passed on when there is one; a refusal without it gives the fixed
    // text.
    const std::vector<Case> cases = {
        {DJson{{"errno", 1}, {"errMsg", "该记录已退费"}}, "该记录已退费"},
        {DJson{{"errno", 1}}, "提交数据错误"},
    };
    for (const Case& k : cases) {
        service->script("memberRefund", withEntry(k.entry));
        // Both callbacks capture these by reference, so waitIdle has to come before the end of the
        // loop body, where they go out of scope.
        QString error;
        bool done = false;
        c->refundMoney(
            7001, QStringLiteral("100"), QStringLiteral("微信"), 11, QString(),
            {.onSuccess = [&] { done = true; }, .onError = [&](const QString& message) { error = message; }});
        waitIdle("memberRefund");
        EXPECT_EQ(error, QString::fromUtf8(k.message));
        EXPECT_FALSE(done);
    }
    // The one request is the start-up load: a failed refund changes nothing in the list, so it is
    // not fetched again.
    EXPECT_EQ(sent("memberScheduleList"), 1);
}

TEST_F(ArrangeCourseTest, EditSendsNullsAndReloadsOnSuccess) {
    ArrangeCourseController* c = registered();
    auto member = std::make_shared<ArrangeCourseController::Members>();
    member->id = 1002;
    bool done = false;
    // Null pointers and empty strings go out differently: grade, staff and source become JSON
    // null, while school, birthday and note become "". The id comes from the member passed in.
    c->toAddOrEditMember(QStringLiteral("张雨涵"), QStringLiteral("13923456789"), QStringLiteral("女"), QString(),
                         QString(), nullptr, QStringLiteral("高"), nullptr, nullptr, QString(), member,
                         {.onSuccess = [&] { done = true; }, .onError = [](const QString&) {}});
    waitIdle("memberUpdate");
    waitLists(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(lastParam("memberUpdate").dump(),
              R"({"name":"张雨涵","mobile":"13923456789","gender":"女","school":"","birthday":"","grade_id":null,)"
              R"("intend":"高","staff_id":null,"source":null,"note":"","id":1002})");
    EXPECT_EQ(sent("memberScheduleList"), 2);
}

// A second fetch asked for while the first is on its way is sent after it,
// and only the second one opens anything.
TEST_F(ArrangeCourseTest, MemberFetchesEndOnTheLastAsked) {
    ArrangeCourseController* c = registered();
    ServiceDouble::Scripted slow;
    slow.delayMs = 300;
    service->script("memberGet", slow);
    QList<qint64> opened;
    const auto open = [&](const ArrangeCourseController::Ptr<ArrangeCourseController::Members>& m) {
        // A reply without an id is recorded as -1, so it would show up in the comparison at the
        // end.
        opened.append(m->id.value_or(-1));
    };
    c->getMemberInfo(1001, open);
    c->getMemberInfo(1002, open);
    // Waits for two sent requests as well as for an idle function, because the second is sent only
    // after the first has come in.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sent("memberGet") == 2 && !agent().isInFlight(QStringLiteral("memberGet")); }, 5000));
    settle();
    EXPECT_EQ(opened, QList<qint64>{1002});
}

}  // namespace

namespace {

// The console tells what a list reply held, in the order the lines come.
TEST_F(ArrangeCourseTest, AListReplyWritesItsConsoleLinesInOrder) {
    // The capture has to start before the controller is registered, because the lines looked for
    // are written during its start-up load.
    testing::internal::CaptureStdout();
    registered();
    const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
    // These are only the beginnings of the lines. The leading line break ties a text to the start
    // of its line, so the same words further along a line do not match.
    const QStringList expected{
        QStringLiteral("loadData - 当前页码: 1, 请求参数: "),
        QStringLiteral("\n接口数据：{"),
        QStringLiteral("\nscheduleData：{"),
        QStringLiteral("\n数据长度 - : 10\n"),
        QStringLiteral("\n数据加载完成 - 当前页: 1, 总页数: "),
        QStringLiteral("\n请求数据：{\"order\":\"DESC\""),
    };
    // Each search starts one character past the last match, so the texts must be found in this
    // order. A text that is missing leaves the position alone, and the ones after it are still
    // looked for from the last match.
    qsizetype from = 0;
    for (const QString& line : expected) {
        const qsizetype at = out.indexOf(line, from);
        EXPECT_GE(at, 0) << line.toStdString() << " after the line before it";
        if (at >= 0) from = at + 1;
    }
}

}  // namespace
