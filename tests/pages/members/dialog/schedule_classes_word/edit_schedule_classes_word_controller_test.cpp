/*
 * Drives the controller that edits an existing word plan against the service double. Opening loads
 * the plan by its package id and fills the dates, weekday chips and addable textbooks; taps then
 * change that state, and the study-day and word counts follow it. A confirm either returns a
 * refusal at once, sends the update and reports through callbacks, or does neither when no usable
 * plan was loaded. Replies scripted on the double must be set before the open or confirm they are
 * meant for.
 */
#include "pages/members/dialog/schedule_classes_word/edit_schedule_classes_word_controller.h"
#include "support/page_test.h"
#include "word_plan_fixture.h"

namespace {

using namespace word_plan_fixture;

// Chip states in display order, Monday first, with an unset flag read as off.
QList<bool> chipsOn(const EditScheduleClassesWordController& c) {
    QList<bool> on;
    for (const auto& chip : c.weekModelList) on.append(chip.isSelect.value_or(false));
    return on;
}

class EditWordControllerTest : public PageTest {
protected:
    // Each call builds a new controller and loads again, so a second open in a test shows what the
    // double now holds. The wait is needed because the plan arrives after initData returns.
    void open(std::shared_ptr<Packages> plan = package()) {
        controller = std::make_unique<EditScheduleClassesWordController>();
        controller->onInit();
        controller->initData(std::move(plan));
        waitIdle("memberWordPlanGet");
    }
    // Keeps the two ways a confirm can fail apart: a refusal is the return value of wordUpdate, a
    // failure comes later through onError.
    struct Outcome {
        std::optional<QString> refusal;
        QStringList failures;
        int successes = 0;
    };
    Outcome confirm() {
        Outcome out;
        out.refusal = controller->wordUpdate(
            {.onSuccess = [&out] { ++out.successes; }, .onError = [&out](const QString& m) { out.failures.append(m); }});
        // The callbacks write into the local outcome by reference, so the request has to finish
        // before this returns.
        waitIdle("memberWordPlanUpdate");
        return out;
    }
    // Counts over the whole test, not since the last open, so a zero inside a loop covers the
    // earlier rounds too.
    int sent(const char* func) const { return int(service->requestsFor(func).size()); }
    // Needs at least one update to have been sent, since it takes the last of the list.
    DJson lastUpdate() const { return service->requestsFor("memberWordPlanUpdate").last().param; }

    std::unique_ptr<EditScheduleClassesWordController> controller;
};

TEST_F(EditWordControllerTest, LoadsThePlanOfThePackage) {
    open();
    ASSERT_EQ(sent("memberWordPlanGet"), 1);
    EXPECT_EQ(service->requestsFor("memberWordPlanGet").last().param, DJson::parse(R"({"id": 8101})"));
    EXPECT_EQ(controller->packageText("stage"), QStringLiteral("小学"));
    EXPECT_EQ(controller->packageText("name"), QStringLiteral("小学核心词汇"));
    EXPECT_EQ(controller->startText(), QStringLiteral("2024-12-15"));
    EXPECT_EQ(controller->endText(), QStringLiteral("2025-06-14"));
    EXPECT_EQ(controller->endDate(), QDate(2025, 6, 14));
    EXPECT_EQ(controller->categoryNames(), QStringLiteral("人教版三年级上册,人教版三年级下册"));
    // The textbooks still open to be added, all off at first; those already in the plan appear in
    // categoryNames instead.
    ASSERT_EQ(controller->categories.size(), 3);
    for (const auto& t : controller->categories) EXPECT_EQ(t.isSelect, false);
    EXPECT_EQ(chipsOn(*controller), (QList<bool>{true, false, true, false, true, false, false}));
    EXPECT_EQ(controller->totalWords(), 1200);
    // 2024-12-15 (a Sunday) to 2025-06-14 (a Saturday): 26 weeks of three study days.
    EXPECT_EQ(controller->studyDays(), 78);
    // 1200 words over 78 days is 15.4, shown as 15.
    EXPECT_EQ(controller->wordsPerStudyDay(), 15);
}

// The service lists the flags from Sunday, the chips run from Monday. A lone leading 1 therefore
// lights the last chip, and confirming must turn the order back to give the text that was loaded.
TEST_F(EditWordControllerTest, WeekDaysComeInAndGoOutSundayFirst) {
    struct Case {
        const char* weekDays;
        QList<bool> chips;
    };
    const QList<Case> cases{
        {"[0,1,0,1,0,1,0]", {true, false, true, false, true, false, false}},
        {"[1,0,0,0,0,0,0]", {false, false, false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weekDays);
        service->script("memberWordPlanGet", withEntry(planReply(DJson::parse(c.weekDays))));
        open();
        EXPECT_EQ(chipsOn(*controller), c.chips);
        EXPECT_EQ(confirm().refusal, std::nullopt);
        // The lists travel as text holding JSON, not as arrays, and the comparison of the dumps
        // would catch the difference.
        const DJson expected{{"id", 8101}, {"cids", "[]"}, {"week_days", c.weekDays}, {"end_date", "2030-06-30"}};
        EXPECT_EQ(lastUpdate().dump(), expected.dump());
    }
}

// Six flags, no flags and a string of digits are all turned down as week days. Confirm then
// returns no refusal, so the absence of a request is the one sign that nothing happened.
TEST_F(EditWordControllerTest, WeekDaysThatAreNotSevenFlagsLoadNoChipsAndConfirmSendsNothing) {
    for (const char* weekDays : {"[0,1,0,1,0,1]", "[]", "\"0101010\""}) {
        SCOPED_TRACE(weekDays);
        service->script("memberWordPlanGet", withEntry(planReply(DJson::parse(weekDays))));
        open();
        EXPECT_TRUE(controller->weekModelList.isEmpty());
        EXPECT_EQ(controller->studyDays(), 0);
        EXPECT_EQ(confirm().refusal, std::nullopt);
        EXPECT_EQ(sent("memberWordPlanUpdate"), 0);
    }
}

// The package's 400 words are the base and each textbook switched on adds its total, with a
// missing total adding 0. 400 over 12 days is 33.3 and gives 33, while 550 over 12 is 45.8 and
// gives 46, so the result is rounded to the nearest whole word.
TEST_F(EditWordControllerTest, AddedTextbooksCountOnTopOfThePlansWords) {
    service->script("memberWordPlanGet",
                    withEntry(planReply(DJson::parse("[0,1,0,1,0,1,0]"),
                                        DJson::parse(R"([{"id": 41, "name": "甲", "total": 100},
                                                         {"id": 42, "name": "乙", "total": 50},
                                                         {"id": 43, "name": "丙"}])"))));
    open(package(8101, 400));
    EXPECT_EQ(controller->totalWords(), 400);
    EXPECT_EQ(controller->studyDays(), 12);
    EXPECT_EQ(controller->wordsPerStudyDay(), 33);
    controller->toggleTextbook(0);
    controller->toggleTextbook(1);
    controller->toggleTextbook(2);
    EXPECT_EQ(controller->totalWords(), 550);
    EXPECT_EQ(controller->wordsPerStudyDay(), 46);
    controller->toggleTextbook(0);
    EXPECT_EQ(controller->totalWords(), 450);
    controller->toggleTextbook(0);
    controller->toggleTextbook(1);
    EXPECT_EQ(controller->totalWords(), 500);
    EXPECT_EQ(confirm().refusal, std::nullopt);
    // After the taps, the first and third textbooks are on; the third is sent although it has no
    // total.
    EXPECT_EQ(lastUpdate().value("cids", std::string()), "[41,43]");
}

TEST_F(EditWordControllerTest, EveryChipOffAndAnEndBeforeTheStartAreSentAsChosen) {
    open();
    // These are the three chips the loaded plan has on, so none is left.
    for (int day : {0, 2, 4}) controller->toggleWeekday(day);
    EXPECT_EQ(controller->studyDays(), 0);
    EXPECT_EQ(controller->wordsPerStudyDay(), 0);
    controller->chooseEndDate(QDate(2024, 12, 1));
    EXPECT_EQ(confirm().refusal, std::nullopt);
    ASSERT_EQ(sent("memberWordPlanUpdate"), 1);
    EXPECT_EQ(lastUpdate().value("week_days", std::string()), "[0,0,0,0,0,0,0]");
    EXPECT_EQ(lastUpdate().value("end_date", std::string()), "2024-12-01");
}

TEST_F(EditWordControllerTest, APlanWithoutAReadableEndWaitsForAPickedDay) {
    // Text that is no date, null, and a number that merely looks like a date all leave the end
    // unset.
    for (const DJson& end : {DJson("不详"), DJson(), DJson(20250614)}) {
        SCOPED_TRACE(end.dump());
        service->script("memberWordPlanGet", withEntry(planReply(DJson::parse("[0,1,0,1,0,1,0]"), DJson::array(), end)));
        open();
        EXPECT_EQ(controller->endDate(), std::nullopt);
        EXPECT_EQ(controller->studyDays(), 0);
        EXPECT_EQ(confirm().refusal, QStringLiteral("请选择结束时间"));
        EXPECT_EQ(sent("memberWordPlanUpdate"), 0);
    }
    // Continues with the controller of the last round: picking a day is enough to make the same
    // form countable and sendable.
    controller->chooseEndDate(QDate(2030, 6, 30));
    EXPECT_EQ(controller->studyDays(), 12);
    EXPECT_EQ(confirm().refusal, std::nullopt);
    EXPECT_EQ(sent("memberWordPlanUpdate"), 1);
}

// The end stays at its initial value of today, so confirm has no missing end to refuse, yet with
// no plan loaded it sends nothing.
TEST_F(EditWordControllerTest, AFailedLoadKeepsTodayAndAConfirmThatSendsNothing) {
    service->script("memberWordPlanGet", withEntry({{"errno", 1}, {"errMsg", "学习计划不存在"}}));
    open();
    EXPECT_EQ(controller->endDate(), QDate::currentDate());
    EXPECT_TRUE(controller->packageText("stage").isEmpty());
    EXPECT_TRUE(controller->categories.isEmpty());
    EXPECT_EQ(controller->totalWords(), 0);
    EXPECT_EQ(controller->studyDays(), 0);
    EXPECT_EQ(confirm().refusal, std::nullopt);
    EXPECT_EQ(sent("memberWordPlanUpdate"), 0);
}

TEST_F(EditWordControllerTest, AnUpdateShowsInTheNextLoadAndARefusalReportsAFailure) {
    open();
    controller->toggleTextbook(1);  // 17 人教版四年级下册
    controller->toggleWeekday(4);   // 周五 off
    controller->chooseEndDate(QDate(2030, 6, 30));
    EXPECT_EQ(confirm().successes, 1);

    open();
    EXPECT_EQ(controller->categoryNames(), QStringLiteral("人教版三年级上册,人教版三年级下册,人教版四年级下册"));
    // One fewer than at the first load, because the added textbook has moved to the plan's own
    // names.
    ASSERT_EQ(controller->categories.size(), 2);
    EXPECT_EQ(chipsOn(*controller), (QList<bool>{true, false, true, false, false, false, false}));
    EXPECT_EQ(controller->endText(), QStringLiteral("2030-06-30"));

    // An end before the plan's start is the service's to refuse.
    controller->chooseEndDate(QDate(2024, 1, 1));
    const Outcome refused = confirm();
    EXPECT_EQ(refused.failures, QStringList{QStringLiteral("结束日期不能早于开始日期")});
    EXPECT_EQ(refused.successes, 0);
}

}  // namespace
