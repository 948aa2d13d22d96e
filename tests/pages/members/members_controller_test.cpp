/*
 * Exercises the members controller against a service double: list loading and filters, adding and
 * editing leads, refunds, enrolment, single-member fetches and console output. Tests take the
 * registered controller, whose registration has already caused one list load, so the expected
 * request counts start from 1. Filters are kept as indexes into the lists of the last reply and
 * become ids when a request is built. Calls answer later, so a test waits for the named request,
 * and for the reload if one follows, before reading the controller.
 */
#include "members_fixture.h"

namespace {

using Ptr = model::Ptr<model::members::Grades>;

// Fields of a lead as the add form hands them over.
struct LeadForm {
    QString name = QStringLiteral("孙悦");
    QString mobile = QStringLiteral("13655554444");
};

// Saves through the one call that serves both cases: with no member in editing it adds a lead,
// otherwise it updates the given one, handed over as a fresh copy.
void addLead(MembersController* c, const LeadForm& form, const MembersController::Members* editing,
             std::function<void()> onSuccess, std::function<void(const QString&)> onError) {
    // The grade, staff and source are picked from the last list reply, so a reply carrying those
    // lists must have arrived before this is called.
    const auto& data = *c->membersData();
    c->toAddOrEditMember(form.name, form.mobile, QStringLiteral("女"), QStringLiteral("滨江第一小学"),
                         QStringLiteral("2015-04-01"), data.grades->at(2), QStringLiteral("高"), data.staffs->at(1),
                         data.sources->at(3), QStringLiteral("试听后决定"),
                         editing ? std::make_shared<MembersController::Members>(*editing) : nullptr,
                         {.onSuccess = std::move(onSuccess), .onError = std::move(onError)});
}

TEST_F(MembersTest, FirstLoadSendsNoFiltersNewestFirstAndFillsTheLists) {
    MembersController* c = registered();
    EXPECT_EQ(lists(), 1);
    // Phase index 0 is sent as null here because no phases list has arrived to look its id up in.
    // Once the list is there, the same index sends "1", as the test of adding a lead shows.
    const DJson sentParam = lastParam("memberList");
    EXPECT_EQ(sentParam, DJson::parse(R"({"phase": null, "grade": null, "staff_id": null, "intend": null,
                                          "sources": null, "page": 1, "order": "DESC"})"));
    // The key order of the request is part of what is checked, apart from the values.
    EXPECT_EQ(keysOf(sentParam),
              (std::vector<std::string>{"phase", "grade", "staff_id", "intend", "sources", "page", "order"}));
    ASSERT_TRUE(c->membersData());
    EXPECT_EQ(c->phases.size(), 4);
    EXPECT_EQ(c->members.size(), 6);
    EXPECT_EQ(c->membersData()->total, 6);
    // The lists are the reply's own records, not copies.
    EXPECT_EQ(c->members.at(0).get(), c->membersData()->members->at(0).get());
    EXPECT_EQ(c->phases.at(0).get(), c->membersData()->phases->at(0).get());
    // A second put hands out the same controller without loading again.
    EXPECT_EQ(registry().put<MembersController>(), c);
    settle();
    EXPECT_EQ(lists(), 1);
}

// Covers both uses of a filter index: the id in the request and the text in the column header. An
// index of -1 or one past the list sends null and shows the column's general name.
TEST_F(MembersTest, FilterIndexesSendTheIdsAndNameTheHeaderCells) {
    MembersController* c = registered();
    struct Case {
        const char* what;
        int MembersController::*index;
        QString (MembersController::*name)() const;
        const char* key;
        int at;
        DJson id;
        const char* shown;
    };
    // Index and id differ: grade index 1 is the second entry, whose id is 2, and staff index 3 has
    // id 14.
    const std::vector<Case> cases = {
        {"grade", &MembersController::gradeIndex, &MembersController::getGradesName, "grade", 1, 2, "二年级"},
        {"grade none", &MembersController::gradeIndex, &MembersController::getGradesName, "grade", -1, nullptr, "年级"},
        {"grade past the list", &MembersController::gradeIndex, &MembersController::getGradesName, "grade", 9, nullptr,
         "年级"},
        {"staff", &MembersController::staffIndex, &MembersController::getStaffsName, "staff_id", 3, 14, "赵敏"},
        {"staff none", &MembersController::staffIndex, &MembersController::getStaffsName, "staff_id", -1, nullptr,
         "督导"},
        {"intent", &MembersController::intendIndex, &MembersController::getIntendsName, "intend", 0, "high", "高"},
        {"intent none", &MembersController::intendIndex, &MembersController::getIntendsName, "intend", -1, nullptr,
         "意愿"},
        {"source", &MembersController::sourceIndex, &MembersController::getSourcesName, "sources", 1, "referral",
         "老带新"},
        {"source none", &MembersController::sourceIndex, &MembersController::getSourcesName, "sources", -1, nullptr,
         "来源"},
    };
    for (const Case& k : cases) {
        // Pointers to members let one loop serve the four filters; the index named by the row is
        // set on the controller itself.
        c->*k.index = k.at;
        EXPECT_EQ(c->listParams()[k.key], k.id) << k.what;
        EXPECT_EQ((c->*k.name)(), QString::fromUtf8(k.shown)) << k.what;
        // Cleared again so that a row never sees the choice of the row before it.
        c->*k.index = -1;
    }
    c->phaseIndex = 2;
    c->gradeIndex = 4;
    // Setting the indexes sends nothing by itself; this call makes the second list request.
    c->loadData();
    waitLists(2);
    // Phase ids are text and grade ids are numbers, so index 2 gives "3" while index 4 gives 5.
    EXPECT_EQ(lastParam("memberList")["phase"], "3");
    EXPECT_EQ(lastParam("memberList")["grade"], 5);
    ASSERT_EQ(c->members.size(), 1);
    EXPECT_EQ(c->members.at(0)->name, QStringLiteral("李思源"));
}

TEST_F(MembersTest, NamesFallBackWithoutDataListOrName) {
    // Built directly instead of through the registry, so no list has been loaded and the fallbacks
    // can be seen.
    MembersController c;
    c.gradeIndex = 0;
    EXPECT_EQ(c.getGradesName(), QStringLiteral("年级")) << "no data yet";
    EXPECT_EQ(c.listParams()["grade"], nullptr);
    EXPECT_EQ(c.listParams()["phase"], nullptr);
    // The reply is deliberately thin: one grade without a name, one phase, and no staff or source
    // list.
    c.membersData = model::members::MembersData::fromJson(
        Json::parse(R"({"total": 0, "total_page": 1, "grades": [{"id": 3}], "phases": [{"id": "1", "name": "意向客户"}]})"));
    EXPECT_EQ(c.getGradesName(), QStringLiteral("年级")) << "an entry without a name";
    // A missing name affects the header alone; the entry's id still goes into the request.
    EXPECT_EQ(c.listParams()["grade"], 3);
    c.staffIndex = 0;
    EXPECT_EQ(c.getStaffsName(), QStringLiteral("督导")) << "no staff list";
    EXPECT_EQ(c.listParams()["staff_id"], nullptr);
    // With a single phase in the list, index 1 is already past its end.
    c.phaseIndex = 1;
    EXPECT_EQ(c.listParams()["phase"], nullptr) << "phase outside the list";
}

TEST_F(MembersTest, PhaseChoiceGoesBackToPageOneWhileTheOrderKeepsThePage) {
    MembersController* c = registered();
    // Moves off the first page without a request, so the 1 sent below can only come from the phase
    // choice.
    c->page = 3;
    c->onSelectPhases(2);
    waitLists(2);
    EXPECT_EQ(lastParam("memberList")["phase"], "3");
    EXPECT_EQ(lastParam("memberList")["page"], 1);
    EXPECT_EQ(c->phaseIndex(), 2);
    EXPECT_EQ(c->members.size(), 3) << "the double answers the members of that phase";

    // The order is a way of viewing the same page, so toggling it must not reset this value as a
    // new phase does.
    c->page = 3;
    c->toggleOrder();
    waitLists(3);
    EXPECT_EQ(lastParam("memberList")["page"], 3);
    EXPECT_EQ(lastParam("memberList")["order"], "ASC");
    c->toggleOrder();
    waitLists(4);
    EXPECT_EQ(lastParam("memberList")["order"], "DESC");

    c->resetPage();
    EXPECT_EQ(c->page(), 1);
    // Gives a stray reload time to be sent before the count is read.
    settle();
    EXPECT_EQ(lists(), 4) << "resetPage does not reload";
}

// Resetting is purely local: the choices, page and order go back to their starting values and the
// rows are announced again, while the request count stays at 1.
TEST_F(MembersTest, ResetSelectClearsEveryChoiceAndRedrawsTheRows) {
    MembersController* c = registered();
    c->phaseIndex = 2;
    c->gradeIndex = c->staffIndex = c->intendIndex = c->sourceIndex = 1;
    c->orderDesc = false;
    c->page = 4;
    int redraws = 0;
    QObject context;
    // The subscription counts change notices on the list of rows. The rows themselves stay the
    // same, but the header cells drawn with them depend on the cleared indexes.
    c->members.subscribe(&context, [&] { ++redraws; });
    c->resetSelect();
    EXPECT_EQ(c->phaseIndex(), 0);
    EXPECT_EQ(c->page(), 1);
    EXPECT_TRUE(c->orderDesc());
    for (int index : {c->gradeIndex, c->staffIndex, c->intendIndex, c->sourceIndex}) EXPECT_EQ(index, -1);
    EXPECT_EQ(redraws, 1);
    settle();
    EXPECT_EQ(lists(), 1) << "no reload";
}

// A bad reply must be dropped as a whole. It may be an error, lack its total or carry a member
// whose id has the wrong type; in each case the rows, phases and total of the first load remain.
TEST_F(MembersTest, FailedOrUnreadableListRepliesKeepWhatIsShown) {
    MembersController* c = registered();
    // Keeps the first record's pointer, so the comparison below also catches rows rebuilt with
    // equal contents.
    const auto firstRow = c->members.at(0);
    const std::vector<std::pair<const char*, DJson>> replies = {
        {"error", DJson{{"errno", 3}, {"errMsg", "门店不存在"}}},
        {"no total", DJson{{"data", {{"total_page", 1}, {"members", DJson::array()}}}}},
        {"member id as text", DJson{{"data", {{"total", 1}, {"total_page", 1}, {"members", {{{"id", "9"}}}}}}}},
    };
    // Starts at the one load already made; the counter goes up before each wait.
    int n = 1;
    for (const auto& [what, reply] : replies) {
        service->script("memberList", withEntry(reply));
        c->loadData();
        waitLists(++n);
        EXPECT_EQ(c->members.size(), 6) << what;
        EXPECT_EQ(c->members.at(0), firstRow) << what;
        EXPECT_EQ(c->phases.size(), 4) << what;
        EXPECT_EQ(c->membersData()->total, 6) << what;
    }
}

// Members may be absent from a readable reply, unlike the total. The data object is replaced by
// the new one, while the rows and phases shown are replaced only when the reply brings them.
TEST_F(MembersTest, AReplyWithoutMembersKeepsTheRowsButTakesTheTotals) {
    MembersController* c = registered();
    service->script("memberList", withEntry(DJson{{"data", {{"total", 40}, {"total_page", 4}}}}));
    c->loadData();
    waitLists(2);
    EXPECT_EQ(c->members.size(), 6);
    EXPECT_EQ(c->phases.size(), 4);
    EXPECT_EQ(c->membersData()->total, 40);
    EXPECT_EQ(c->membersData()->totalPage, 4);
    EXPECT_FALSE(c->membersData()->grades) << "the filter lists went with the old reply";
}

// While one list request is running, a later choice waits, and a still later one takes its place.
// Otherwise a slow reply to an old choice could overwrite the newest.
TEST_F(MembersTest, AChoiceMadeWhileAListIsLoadingIsSentAfterwardsAndWins) {
    MembersController* c = registered();
    ServiceDouble::Scripted slow;
    // Nothing but the delay is scripted, so the double still answers with the members of the
    // requested phase.
    slow.delayMs = 300;
    service->script("memberList", slow);
    c->onSelectPhases(1);
    c->onSelectPhases(2);
    c->onSelectPhases(3);
    waitLists(3);
    // The three requests are the first load, phase index 1 at once, and index 3 after its reply;
    // index 2 was never sent.
    EXPECT_EQ(lists(), 3) << "the middle choice was overtaken before it was sent";
    EXPECT_EQ(lastParam("memberList")["phase"], "4");
    ASSERT_EQ(c->members.size(), 1);
    EXPECT_EQ(c->members.at(0)->name, QStringLiteral("周欣怡"));
}

// A new lead may not match the filters in force, so adding one resets them before the reload.
// Phase index 2, a grade and ascending order are set first to make the reset visible.
TEST_F(MembersTest, AddingALeadResetsTheChoicesAndShowsItFirst) {
    MembersController* c = registered();
    c->onSelectPhases(2);
    waitLists(2);
    c->gradeIndex = 1;
    c->orderDesc = false;
    int successes = 0;
    addLead(c, {}, nullptr, [&] { ++successes; }, [](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    // The save has to finish first, because the reload awaited on the next line follows from its
    // success.
    waitIdle("memberAdd");
    waitLists(3);
    EXPECT_EQ(successes, 1);
    const DJson add = lastParam("memberAdd");
    // The grade and source travel as the ids 3 and "event" of the entries addLead picked, while
    // the intent goes out as the text it was given.
    EXPECT_EQ(add, DJson::parse(R"({"name": "孙悦", "mobile": "13655554444", "gender": "女", "school": "滨江第一小学",
        "birthday": "2015-04-01", "grade_id": 3, "intend": "高", "staff_id": 12, "source": "event", "note": "试听后决定"})"));
    EXPECT_EQ(keysOf(add), (std::vector<std::string>{"name", "mobile", "gender", "school", "birthday", "grade_id",
                                                     "intend", "staff_id", "source", "note"}));
    EXPECT_EQ(lastParam("memberList")["phase"], "1");
    EXPECT_EQ(lastParam("memberList")["grade"], nullptr);
    EXPECT_EQ(lastParam("memberList")["order"], "DESC");
    EXPECT_EQ(c->gradeIndex, -1);
    ASSERT_EQ(c->members.size(), 2) << "the new lead joins the first phase";
    EXPECT_EQ(c->members.at(0)->name, QStringLiteral("孙悦"));
    // The double resolved both ids to their display names, so the row shows what the sent ids
    // stand for in its lists.
    EXPECT_EQ(c->members.at(0)->gradeName, QStringLiteral("三年级"));
    EXPECT_EQ(c->members.at(0)->source, QStringLiteral("地推活动"));
}

// In contrast to adding, an edit reloads with the phase and page in use, so the user stays where
// the member was.
TEST_F(MembersTest, EditingAMemberKeepsTheChoices) {
    MembersController* c = registered();
    c->onSelectPhases(2);
    waitLists(2);
    c->page = 2;
    // A copy of the record, since the reload after the save puts new records into the list.
    const MembersController::Members editing = *c->members.at(0);
    int successes = 0;
    addLead(c, {.name = QStringLiteral("李思远")}, &editing, [&] { ++successes; },
            [](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    waitIdle("memberUpdate");
    waitLists(3);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(sent("memberAdd"), 0);
    const DJson update = lastParam("memberUpdate");
    // The update carries the fields of an add plus the id at the end, which tells the service whom
    // to change.
    EXPECT_EQ(keysOf(update).back(), "id");
    EXPECT_EQ(update["id"], *editing.id);
    EXPECT_EQ(lastParam("memberList")["phase"], "3");
    EXPECT_EQ(lastParam("memberList")["page"], 2);
    // The page was moved to 2 just to see it kept; the renamed member is looked for on the first
    // page.
    c->page = 1;
    c->loadData();
    waitLists(4);
    EXPECT_EQ(c->members.at(0)->name, QStringLiteral("李思远"));
}

// Sends three kinds of save through the same pair of handlers and gives all of them the same
// refusal. The service's message is passed on, and a missing or empty one is replaced by a fixed
// text.
TEST_F(MembersTest, FailedSavesReportTheServiceTextAndReloadNothing) {
    MembersController* c = registered();
    const std::vector<std::pair<DJson, const char*>> replies = {
        {DJson{{"errno", 1}, {"errMsg", "该手机号已存在"}}, "该手机号已存在"},
        {DJson{{"errno", 1}}, "提交数据错误"},
        {DJson{{"errno", 1}, {"errMsg", ""}}, "提交数据错误"},
    };
    for (const auto& [reply, shown] : replies) {
        std::vector<QString> errors;
        int successes = 0;
        const auto onError = [&](const QString& m) { errors.push_back(m); };
        const auto onSuccess = [&] { ++successes; };

        // A scripted reply is placed before each call, because it serves that request alone.
        service->script("memberAdd", withEntry(reply));
        addLead(c, {}, nullptr, onSuccess, onError);
        waitIdle("memberAdd");
        service->script("memberRefund", withEntry(reply));
        c->refundMoney(7001, QStringLiteral("100"), QStringLiteral("微信支付"), 11, QString(),
                       {.onSuccess = onSuccess, .onError = onError});
        waitIdle("memberRefund");
        service->script("memberEnroll", withEntry(reply));
        c->memberEnroll({.memberId = 1001, .lessons = DJson::parse(R"([{"subject_id": 1}])")},
                        {.onSuccess = onSuccess, .onError = onError});
        waitIdle("memberEnroll");

        // One error from each of the three saves, and none of them may also report success.
        EXPECT_EQ(errors, std::vector<QString>(3, QString::fromUtf8(shown)));
        EXPECT_EQ(successes, 0);
    }
    settle();
    // Only the first load is counted: a failed save leaves the list alone.
    EXPECT_EQ(lists(), 1);
}

TEST_F(MembersTest, ARefundSendsItsValuesInOrderAndReloads) {
    MembersController* c = registered();
    c->page = 2;
    int successes = 0;
    c->refundMoney(7001, QStringLiteral("200.50"), QStringLiteral("现金"), 13, QStringLiteral("退两节课"),
                   {.onSuccess = [&] { ++successes; },
                    .onError = [](const QString& m) { ADD_FAILURE() << m.toStdString(); }});
    waitIdle("memberRefund");
    waitLists(2);
    EXPECT_EQ(successes, 1);
    const DJson refund = lastParam("memberRefund");
    // The amount is sent as the text that was typed, so "200.50" keeps its last zero; as a number
    // it would be lost.
    EXPECT_EQ(refund.dump(), R"({"id":7001,"money":"200.50","channel":"现金","staff_id":13,"note":"退两节课"})");
    // The reload after a refund keeps the page, as after an edit.
    EXPECT_EQ(lastParam("memberList")["page"], 2);
}

TEST_F(MembersTest, EnrolmentNamesTheAppByCourseModeAndSendsANoteOnlyWhenWritten) {
    MembersController* c = registered();
    const DJson lessons = DJson::parse(R"([{"subject_id": 1, "grade_id": 5, "type_id": 2, "lesson_times": 24}])");
    // Course mode 1 maps to "word" and 2 to "qirn". Mode 0 and the unknown 7 both give an empty
    // app, so an unexpected mode is sent on without failing.
    const std::vector<std::tuple<int, const char*, QString>> cases = {
        {0, "", QString()}, {1, "word", QStringLiteral("周末上课")}, {2, "qirn", QString()}, {7, "", QString()}};
    for (const auto& [mode, app, note] : cases) {
        int successes = 0;
        c->memberEnroll({.memberId = 1001,
                         .trial = 1,
                         .lessons = lessons,
                         .price = 6800.0,
                         .money = 6200.5,
                         .channel = "微信",
                         .staffId = 11,
                         .lessonTimes = 24,
                         .beginDate = QStringLiteral("2025-03-01"),
                         .endDate = QStringLiteral("2025-08-31"),
                         .courseMode = mode,
                         .note = note},
                        {.onSuccess = [&] { ++successes; },
                         .onError = [](const QString& m) { ADD_FAILURE() << m.toStdString(); }});
        waitIdle("memberEnroll");
        EXPECT_EQ(successes, 1) << mode;
        const DJson p = lastParam("memberEnroll");
        EXPECT_EQ(p["app"], app) << mode;
        EXPECT_EQ(p.contains("note"), !note.isEmpty()) << mode;
        // The expected order of the keys; app comes last unless there is a note, which is then
        // appended after it.
        std::vector<std::string> keys{"id", "trial", "lessons", "price", "money", "channel", "cost_type",
                                      "staff_id", "lesson_times", "begin_date", "end_date", "app"};
        if (!note.isEmpty()) keys.push_back("note");
        EXPECT_EQ(keysOf(p), keys) << mode;
        // The lessons go out as one string holding the JSON text, not as a nested list.
        EXPECT_EQ(p["lessons"], lessons.dump());
        // The test never sets a cost type, so this is the default the controller sends.
        EXPECT_EQ(p["cost_type"], 0);
        EXPECT_EQ(p["money"], 6200.5);
    }
    settle();
    EXPECT_EQ(lists(), 1) << "an enrolment does not reload the list";
}

// The callback has no way to report a failure, so it must stay silent for an unknown member and
// for a record that cannot be read.
TEST_F(MembersTest, MemberInfoCallsBackOnlyWithAMember) {
    MembersController* c = registered();
    std::vector<qint64> got;
    const auto take = [&](model::Ptr<MembersController::Members> m) { got.push_back(m->id.value_or(-1)); };
    c->getMemberInfo(1003, take);
    waitIdle("memberGet");
    EXPECT_EQ(lastParam("memberGet"), DJson::parse(R"({"id": 1003})"));
    c->getMemberInfo(4242, take);
    waitIdle("memberGet");
    // The id is text where a number is expected, which makes the whole record unreadable even
    // though the service reported no error.
    service->script("memberGet", withEntry(DJson{{"data", {{"id", "1003"}}}}));
    c->getMemberInfo(1003, take);
    waitIdle("memberGet");
    EXPECT_EQ(got, std::vector<qint64>{1003});
}

// Applies the rule of the list requests to member fetches: 1003 is running, 1004 waits, and 1002
// takes its place. The reply for 1003 does arrive but is out of date by then, so it is not handed
// on.
TEST_F(MembersTest, AMemberFetchAskedForDuringAnotherIsSentAfterItAndOnlyItCallsBack) {
    MembersController* c = registered();
    std::vector<qint64> got;
    const auto take = [&](model::Ptr<MembersController::Members> m) { got.push_back(m->id.value_or(-1)); };
    c->getMemberInfo(1003, take);
    c->getMemberInfo(1004, take);
    c->getMemberInfo(1002, take);
    // The second request leaves only after the first has ended, so its start is awaited before
    // waiting for its reply.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sent("memberGet") >= 2; }, 5000));
    waitIdle("memberGet");
    const auto requests = service->requestsFor("memberGet");
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].param, DJson::parse(R"({"id": 1003})"));
    EXPECT_EQ(requests[1].param, DJson::parse(R"({"id": 1002})"));
    EXPECT_EQ(got, std::vector<qint64>{1002});
}

// The choices are stored as well as passed to the handler. A failed first attempt must store
// nothing and must not stop a second one from succeeding.
TEST_F(MembersTest, EnrolmentChoicesAreKeptAndHandedOn) {
    MembersController* c = registered();
    int errors = 0;
    std::vector<qsizetype> subjects;
    // One set of handlers serves both calls, so the final counts cover the failure and the success
    // together.
    const ReplyHandlers<const MembersController::EnrollFilterData&> handlers{
        .onSuccess = [&](const MembersController::EnrollFilterData& d) { subjects.push_back(d.subjects.size()); },
        .onError = [&](const QString&) { ++errors; },
    };
    service->script("memberEnrollFilter", withEntry(DJson{{"errno", 2}, {"errMsg", "无权限"}}));
    c->getEnrollFilter(handlers);
    waitIdle("memberEnrollFilter");
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(c->enrollFilter());
    c->getEnrollFilter(handlers);
    waitIdle("memberEnrollFilter");
    EXPECT_EQ(subjects, std::vector<qsizetype>{3});
    ASSERT_TRUE(c->enrollFilter());
    EXPECT_EQ(c->enrollFilter()->types.size(), 3);
    EXPECT_EQ(lastParam("memberEnrollFilter"), DJson::object());
}

TEST_F(MembersTest, RepliesAndRequestsAreWrittenToTheConsole) {
    MembersController* c = registered();
    // Capturing starts after the first load, so its output is not among the lines searched.
    StdoutCapture out;
    c->getMemberInfo(1002, [](auto) {});
    waitIdle("memberGet");
    c->getEnrollFilter({.onSuccess = [](const auto&) {}});
    waitIdle("memberEnrollFilter");
    const QStringList lines = out.text().split(QLatin1Char('\n'));
    // Matches the start of a line, because a reply's full text is long and just its first fields
    // matter here.
    const auto has = [&](const QString& prefix) {
        return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(prefix); });
    };
    EXPECT_TRUE(has(QStringLiteral("接口数据：{\"id\":1002,\"name\":\"张雨涵\"")));
    EXPECT_TRUE(has(QStringLiteral("请求数据：{\"id\":1002}")));
    EXPECT_TRUE(has(QStringLiteral("接口数据：{\"subjects\":")));
    // An empty request still prints its braces, and this line is compared as a whole.
    EXPECT_TRUE(lines.contains(QStringLiteral("请求数据：{}")));
}

// Choices live in the controller and not in the registry, so removing it discards them and the
// next registration loads from the start.
TEST_F(MembersTest, ARemovedControllerStartsOverWhenRegisteredAgain) {
    MembersController* c = registered();
    c->onSelectPhases(3);
    waitLists(2);
    c->gradeIndex = 2;
    registry().remove<MembersController>();
    // Lets the removal take effect before a new controller is asked for.
    settle();
    MembersController* again = registered();
    EXPECT_EQ(again->phaseIndex(), 0);
    EXPECT_EQ(again->gradeIndex, -1);
    // The new controller has no phases list at its first load, so its phase is null again.
    EXPECT_EQ(lastParam("memberList")["phase"], nullptr);
    EXPECT_EQ(again->members.size(), 6);
}

}  // namespace

// Pins the service double's own rules, so that enrolment tests relying on it get refusals for the
// right reasons. Each refused row breaks one rule and should name it in its message.
TEST_F(MembersTest, TheDoubleAcceptsAnEmptyLessonListOnlyForWordLearningAndChecksDatesAndChannel) {
    MembersController* c = registered();
    struct Case {
        qint64 id;
        const char* lessons;
        int mode;
        const char* begin;
        const char* end;
        const char* channel;
        const char* refusal;  // empty: accepted
    };
    // An empty lesson list passes with mode 1 but not with 0 or 2. Begin and end may be the same
    // day, as the second row shows, but the begin may not be later than the end.
    const std::vector<Case> cases = {
        {1001, "[]", 1, "2025-03-01", "2025-08-31", "微信", ""},
        {1001, R"([{"subject_id": 2}])", 2, "2025-03-01", "2025-03-01", "其它", ""},
        {1001, "[]", 0, "2025-03-01", "2025-08-31", "微信", "请选择课程"},
        {1001, "[]", 2, "2025-03-01", "2025-08-31", "支付宝", "请选择课程"},
        {424242, "[]", 1, "2025-03-01", "2025-08-31", "微信", "学员不存在"},
        {1001, "[]", 1, "", "2025-08-31", "微信", "请选择有效期限"},
        {1001, "[]", 1, "2025-09-01", "2025-08-31", "微信", "开始时间不能晚于结束时间"},
        {1001, "[]", 1, "2025-03-01", "2025-08-31", "现金", "支付方式不正确"},
    };
    for (const Case& k : cases) {
        // Both results are fresh for each row, so an outcome cannot carry over from the one
        // before.
        QString error;
        bool done = false;
        c->memberEnroll({.memberId = k.id,
                         .trial = 0,
                         .lessons = DJson::parse(k.lessons),
                         .channel = k.channel,
                         .beginDate = QString::fromUtf8(k.begin),
                         .endDate = QString::fromUtf8(k.end),
                         .courseMode = k.mode},
                        {.onSuccess = [&] { done = true; }, .onError = [&](const QString& m) { error = m; }});
        waitIdle("memberEnroll");
        EXPECT_EQ(error, QString::fromUtf8(k.refusal)) << k.lessons << " " << k.begin << " " << k.channel;
        // Success must be reported exactly when no refusal is expected, so a row that calls both
        // handlers, or neither, fails.
        EXPECT_EQ(done, *k.refusal == '\0');
    }
}
