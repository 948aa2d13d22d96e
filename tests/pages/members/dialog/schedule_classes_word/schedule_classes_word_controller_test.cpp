/*
 * Drives the form that creates a word plan for an enrolment, from opening to the reply of the
 * service double. The filter reply fills the stages; choosing a stage selects its first version,
 * and choosing a version lists its textbooks, all off. Textbooks, weekdays and the two dates
 * together feed the word and study-day counts. Submitting checks the form in a fixed order, and
 * what passes is sent, with the outcome reported through callbacks. One test calls the double
 * directly to pin the checks that the others lean on.
 */
#include "pages/members/dialog/schedule_classes_word/schedule_classes_word_controller.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_count.h"
#include "support/page_test.h"
#include "word_plan_fixture.h"

namespace {

using namespace word_plan_fixture;

// An option without a name shows up as a visible marker, so it cannot pass for one with an empty
// name.
QStringList names(const ObservableList<model::word_model::WordModel>& options) {
    QStringList out;
    for (const auto& o : options) out.append(o.name.value_or(QStringLiteral("<none>")));
    return out;
}

class ScheduleWordControllerTest : public PageTest {
protected:
    // Returns while the filter request is still on its way, which lets a test look at the form
    // before any options exist. Tests that need stages or textbooks use openLoaded.
    void open(std::shared_ptr<MemberEnrollWordData> enrolment = order()) {
        controller = std::make_unique<ScheduleClassesWordController>();
        controller->initData(std::move(enrolment));
    }
    void openLoaded() {
        open();
        waitIdle("memberWordPlanFilter");
    }
    // Sends the form; what came back.
    struct Outcome {
        std::optional<QString> refusal;
        QStringList failures;
        int successes = 0;
    };
    // A refusal is known as soon as submitLesson returns; the callbacks fire later and write into
    // the local outcome, hence the wait before it is returned.
    Outcome submit() {
        Outcome out;
        out.refusal = controller->submitLesson(
            {.onSuccess = [&out] { ++out.successes; }, .onError = [&out](const QString& m) { out.failures.append(m); }});
        waitIdle("memberWordPlanAdd");
        return out;
    }
    int sent(const char* func) const { return int(service->requestsFor(func).size()); }

    std::unique_ptr<ScheduleClassesWordController> controller;
};

TEST_F(ScheduleWordControllerTest, OpensOnTodayWithEveryWeekdayOnAndLoadsTheFilterOnce) {
    open();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(controller->startDate(), today);
    EXPECT_EQ(controller->endDate(), today);
    EXPECT_EQ(names(controller->weekModelList), WordPlanCount::kWeekdayNames);
    for (const auto& chip : controller->weekModelList) EXPECT_TRUE(chip.isSelect.value_or(false));
    // Start and end are both today and both are counted, so one day with its weekday on makes one
    // study day.
    EXPECT_EQ(controller->studyDays(), 1);
    EXPECT_EQ(controller->wordsPerStudyDay(), 0);
    EXPECT_EQ(controller->totalWords(), 0);
    EXPECT_EQ(controller->stageIndex(), -1);
    waitIdle("memberWordPlanFilter");
    ASSERT_EQ(sent("memberWordPlanFilter"), 1);
    // The filter is asked for with an empty object: nothing about the enrolment goes into it.
    EXPECT_EQ(service->requestsFor("memberWordPlanFilter").last().param, DJson::object());
}

TEST_F(ScheduleWordControllerTest, TheFilterReplyChoosesTheFirstStageAndVersionAndListsItsTextbooksOff) {
    openLoaded();
    EXPECT_EQ(names(controller->stages), (QStringList{QStringLiteral("小学"), QStringLiteral("初中")}));
    EXPECT_EQ(controller->stageIndex(), 0);
    EXPECT_EQ(names(controller->versions), (QStringList{QStringLiteral("小学核心词汇"), QStringLiteral("小学自然拼读")}));
    EXPECT_EQ(controller->versionIndex(), 0);
    ASSERT_EQ(controller->textbooks.size(), 5);
    EXPECT_EQ(controller->textbooks[0].name, QStringLiteral("人教版三年级上册"));
    for (const auto& t : controller->textbooks) EXPECT_EQ(t.isSelect, false);

    // The stage map's order is the reply's, not an alphabetical one.
    service->script("memberWordPlanFilter",
                    withEntry(DJson::parse(R"({"data": {"package": {"初中": [{"id": 2, "name": "B"}],
                                                                   "小学": [{"id": 1, "name": "A"}]},
                                                       "category": {}}})")));
    // The reply has no textbooks for the version, so the version is chosen and its list is simply
    // empty.
    openLoaded();
    EXPECT_EQ(names(controller->stages), (QStringList{QStringLiteral("初中"), QStringLiteral("小学")}));
    EXPECT_EQ(names(controller->versions), QStringList{QStringLiteral("B")});
    EXPECT_TRUE(controller->textbooks.isEmpty());
}

// With no options to choose from, the textbook check is the first to fail, so the form never gets
// as far as sending.
TEST_F(ScheduleWordControllerTest, AFailedFilterLeavesEverythingEmptyAndConfirmStopsAtTheTextbook) {
    service->script("memberWordPlanFilter", withEntry({{"errno", 1}, {"errMsg", "加载失败"}}));
    openLoaded();
    EXPECT_TRUE(controller->stages.isEmpty());
    EXPECT_TRUE(controller->versions.isEmpty());
    EXPECT_EQ(controller->stageIndex(), -1);
    EXPECT_EQ(submit().refusal, QStringLiteral("请选择教材"));
    EXPECT_EQ(sent("memberWordPlanAdd"), 0);
}

// The total is recounted from the textbooks that are on: 300 and 200 make 500, the one without a
// total adds 0, and turning off the first leaves 200. With one study day the daily count equals
// the total.
TEST_F(ScheduleWordControllerTest, TextbookTapsTotalTheirWordsAndAMissingTotalCountsNothing) {
    openLoaded();
    controller->toggleTextbook(0);  // 300
    controller->toggleTextbook(1);  // 200
    EXPECT_EQ(controller->totalWords(), 500);
    EXPECT_EQ(controller->studyDays(), 1);
    EXPECT_EQ(controller->wordsPerStudyDay(), 500);
    controller->toggleTextbook(2);  // no total
    EXPECT_EQ(controller->totalWords(), 500);
    controller->toggleTextbook(0);
    EXPECT_EQ(controller->totalWords(), 200);
}

TEST_F(ScheduleWordControllerTest, ChoosingAStageOrVersionAgainTurnsEveryTextbookOff) {
    openLoaded();
    controller->toggleTextbook(0);
    // Version 0 is already chosen; choosing it again still resets the taps.
    controller->chooseVersion(0);
    EXPECT_EQ(controller->totalWords(), 0);
    EXPECT_EQ(controller->wordsPerStudyDay(), 0);
    for (const auto& t : controller->textbooks) EXPECT_EQ(t.isSelect, false);

    controller->chooseVersion(1);  // a version with no textbooks
    EXPECT_TRUE(controller->textbooks.isEmpty());

    // A new stage goes back to its first version, although version 1 was chosen before, and brings
    // in that version's textbooks.
    controller->chooseStage(1);
    EXPECT_EQ(controller->versionIndex(), 0);
    EXPECT_EQ(names(controller->versions), (QStringList{QStringLiteral("新概念英语一册"), QStringLiteral("中考高频词汇")}));
    EXPECT_EQ(names(controller->textbooks),
              (QStringList{QStringLiteral("新概念英语第一册"), QStringLiteral("新概念英语第一册练习")}));
    controller->toggleTextbook(0);
    controller->chooseStage(1);
    EXPECT_EQ(controller->versionIndex(), 0);
    EXPECT_EQ(controller->totalWords(), 0);
    for (const auto& t : controller->textbooks) EXPECT_EQ(t.isSelect, false);
}

TEST_F(ScheduleWordControllerTest, WeekdaysAndDatesRecountTheStudyDays) {
    openLoaded();
    controller->toggleTextbook(0);
    controller->toggleTextbook(1);
    // The Monday after next and the Sunday 13 days after it, only Mon, Wed, Fri.
    const QDate today = QDate::currentDate();
    // Qt numbers the days from Monday as 1 to Sunday as 7, so this adds 7 days on a Monday and 1
    // on a Sunday. The result is a Monday after today whichever day the test runs.
    const QDate monday = today.addDays(8 - today.dayOfWeek());
    controller->chooseStartDate(monday);
    controller->chooseEndDate(monday.addDays(13));
    // Chips are indexed from Monday as 0, so this turns off Tuesday, Thursday, Saturday and
    // Sunday.
    for (int day : {1, 3, 5, 6}) controller->toggleWeekday(day);
    // The range holds 14 days with both ends counted, two full weeks of three days each; 500 words
    // over 6 days is 83.3, shown as 83.
    EXPECT_EQ(controller->studyDays(), 6);
    EXPECT_EQ(controller->wordsPerStudyDay(), 83);

    for (int day : {0, 2, 4}) controller->toggleWeekday(day);
    EXPECT_FALSE(controller->isSelectWeekFuc());
    EXPECT_EQ(controller->studyDays(), 0);
    // No study days gives 0 words a day rather than a division by zero.
    EXPECT_EQ(controller->wordsPerStudyDay(), 0);
    // A longer range adds no study days while all chips are off.
    controller->chooseEndDate(monday.addDays(20));
    EXPECT_EQ(controller->studyDays(), 0);
}

// The form starts with all three parts missing and is mended one part at a time, so each refusal
// shows which check comes next.
TEST_F(ScheduleWordControllerTest, ConfirmChecksTextbookThenEndThenWeekdaysAndSendsNothingUntilAllPass) {
    openLoaded();
    for (int day = 0; day < 7; ++day) controller->toggleWeekday(day);
    // The form opens with today as its end, so it has to be cleared here for the second check to
    // fail.
    controller->endDate = std::nullopt;
    EXPECT_EQ(submit().refusal, QStringLiteral("请选择教材"));
    controller->toggleTextbook(0);
    EXPECT_EQ(submit().refusal, QStringLiteral("请选择结束时间"));
    controller->chooseEndDate(QDate::currentDate());
    EXPECT_EQ(submit().refusal, QStringLiteral("请选择周学习天数"));
    EXPECT_EQ(sent("memberWordPlanAdd"), 0);

    // Only Saturday or only Sunday is a plan.
    controller->toggleWeekday(6);
    const Outcome sunday = submit();
    EXPECT_EQ(sunday.refusal, std::nullopt);
    ASSERT_EQ(sent("memberWordPlanAdd"), 1);
    EXPECT_EQ(service->requestsFor("memberWordPlanAdd").last().param.value("week_days", std::string()),
              "[1,0,0,0,0,0,0]");
}

// The textbooks are tapped as 17 then 12 but sent as 12 then 17, in list order rather than tap
// order. Comparing dumps also pins the types: the order id is a number, while the package id and
// both lists are text.
TEST_F(ScheduleWordControllerTest, ConfirmSendsThePlanInOrderAndReportsSuccess) {
    openLoaded();
    controller->toggleTextbook(3);  // 17
    controller->toggleTextbook(0);  // 12
    controller->toggleWeekday(6);   // Sunday off
    const QDate today = QDate::currentDate();
    controller->chooseEndDate(today.addDays(30));
    const Outcome out = submit();
    EXPECT_EQ(out.refusal, std::nullopt);
    EXPECT_EQ(out.successes, 1);
    EXPECT_TRUE(out.failures.isEmpty());
    ASSERT_EQ(sent("memberWordPlanAdd"), 1);
    const DJson expected{{"order_id", 6001},
                         {"package_id", "301"},
                         {"cids", "[12,17]"},
                         {"week_days", "[0,1,1,1,1,1,1]"},
                         {"begin_date", dayText(today).toStdString()},
                         {"end_date", dayText(today.addDays(30)).toStdString()}};
    EXPECT_EQ(service->requestsFor("memberWordPlanAdd").last().param.dump(), expected.dump());
}

// The form does not compare the two dates itself. It counts 0 study days and sends the plan
// anyway, so the message comes back through onError and not as a refusal.
TEST_F(ScheduleWordControllerTest, AStartAfterTheEndIsSentAndTheServiceSaysWhy) {
    openLoaded();
    controller->toggleTextbook(0);
    const QDate today = QDate::currentDate();
    controller->chooseStartDate(today.addDays(3));
    EXPECT_EQ(controller->studyDays(), 0);
    const Outcome out = submit();
    EXPECT_EQ(out.refusal, std::nullopt);
    EXPECT_EQ(sent("memberWordPlanAdd"), 1);
    EXPECT_EQ(out.failures, QStringList{QStringLiteral("开始日期不能晚于结束日期")});
    EXPECT_EQ(out.successes, 0);
}

TEST_F(ScheduleWordControllerTest, AServiceErrorWithoutItsTextReportsTheDefault) {
    openLoaded();
    controller->toggleTextbook(0);
    // The scripted reply answers one request, and the second submit reaches the double's normal
    // handling and succeeds.
    service->script("memberWordPlanAdd", withEntry({{"errno", 7}}));
    EXPECT_EQ(submit().failures, QStringList{QStringLiteral("提交数据错误")});
    // The form is kept: the same request goes again.
    EXPECT_EQ(submit().successes, 1);
    const auto requests = service->requestsFor("memberWordPlanAdd");
    ASSERT_EQ(requests.size(), 2);
    // Equal parameters show that the failure changed nothing in the form.
    EXPECT_EQ(requests[0].param, requests[1].param);
}

// Calls the service without a controller, since the form would refuse some of these plans before
// sending them. Each case replaces one part of a plan that is otherwise complete, so the message
// can be traced to that part.
TEST_F(ScheduleWordControllerTest, TheServiceDoubleChecksWhatANewPlanNames) {
    struct Case {
        const char* name;
        DJson change;
        const char* message;
    };
    // Textbook 21 is not one of package 301's, while 12 is, so one wrong id spoils the list. Six
    // flags get the same message as seven zeros, although five of them are on.
    const QList<Case> cases{
        {"unknown order", {{"order_id", 999}}, "订单不存在"},
        {"textbook of another version", {{"cids", "[12,21]"}}, "教材不属于所选版本"},
        {"no study day", {{"week_days", "[0,0,0,0,0,0,0]"}}, "请选择周学习天数"},
        {"six flags", {{"week_days", "[0,1,1,1,1,1]"}}, "请选择周学习天数"},
        {"begin after end", {{"begin_date", "2030-02-01"}, {"end_date", "2030-01-31"}}, "开始日期不能晚于结束日期"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json param{{"order_id", 6001}, {"package_id", "301"}, {"cids", "[12,15]"},
                   {"week_days", "[0,1,1,1,1,1,1]"}, {"begin_date", "2030-01-01"}, {"end_date", "2030-01-31"}};
        // The case and the request use different JSON types, so the value crosses over as text.
        for (const auto& [key, value] : c.change.items()) param[key] = Json::parse(value.dump());
        Json reply;
        agent().call(QStringLiteral("memberWordPlanAdd"), param, nullptr, [&reply](const QString&, const Json& o) { reply = o; });
        // The reply is filled by the callback, so reading it before the wait ends would find it
        // empty.
        waitIdle("memberWordPlanAdd");
        EXPECT_EQ(reply.value("errmsg", std::string()), c.message);
    }
}

// The dialog and its controller may go while a plan is on its way; its
// opener still hears of the answer and decides what a late one does.
TEST_F(ScheduleWordControllerTest, AReplyAfterTheControllerIsGoneStillReachesTheOpener) {
    ServiceDouble::Scripted slow = withEntry(DJson::parse(R"({"data": true})"));
    // The delay keeps the reply pending long enough for the controller to be destroyed first.
    slow.delayMs = 200;
    openLoaded();
    controller->toggleTextbook(0);
    service->script("memberWordPlanAdd", slow);
    int calls = 0;
    controller->submitLesson({.onSuccess = [&calls] { ++calls; }, .onError = [&calls](const QString&) { ++calls; }});
    controller.reset();
    waitIdle("memberWordPlanAdd");
    // Both callbacks raise the same counter, so 1 means that one of them ran, and ran once.
    EXPECT_EQ(calls, 1);
}

}  // namespace
