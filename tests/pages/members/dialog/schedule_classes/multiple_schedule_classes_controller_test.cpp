/*
 * Runs the controller for scheduling several enrolments at once against the service double,
 * without a dialog. open() hands it the enrolments and waits for the textbooks; pick() then
 * chooses version and term and waits for their lessons. Rows are added and timed after that, and
 * confirm() submits them, with results gathered in the fixture's counter and error list. The order
 * counts, because a later pick empties the rows.
 */
#include "pages/members/dialog/multiple_schedule_classes/multiple_schedule_classes_controller.h"

#include "schedule_fixture.h"

namespace {

using namespace schedule_test;

class MultipleScheduleClassesControllerTest : public PageTest {
protected:
    // Calls still on their way are waited for first, because their handlers may write to this
    // fixture.
    void TearDown() override {
        waitIdle();
        PageTest::TearDown();
    }
    // First waits for the request to appear and then for its answer. Waiting for idle alone could
    // end before the request was made.
    MultipleScheduleClassesController* open(QList<qint64> ids) {
        auto* c = registry().put<MultipleScheduleClassesController>();
        QList<Enrolment> list;
        for (qint64 id : ids) list.append(enrolment(id));
        c->initData(list);
        waitFor([&] { return !service->requestsFor("memberScheduleFilter").isEmpty(); });
        waitIdle("memberScheduleFilter");
        return c;
    }
    // Setting the two indexes loads nothing by itself; refreshLesson() acts on both together.
    // Versions and terms count from 0, and -1 means none chosen.
    void pick(MultipleScheduleClassesController* c, int version, int term) {
        c->versionIndex = version;
        c->termIndex = term;
        c->refreshLesson();
        waitIdle("memberScheduleFilterLesson");
    }
    int successes = 0;
    QStringList errors;
    // Also usable when the controller sends nothing: there is then no call to wait for, and both
    // results stay as they were.
    void confirm(MultipleScheduleClassesController* c) {
        c->submitLesson({.onSuccess = [this] { ++successes; }, .onError = [this](const QString& m) { errors.append(m); }});
        waitIdle("memberScheduleAdd");
    }
};

TEST_F(MultipleScheduleClassesControllerTest, LoadsOnlyTheTextbooksOfTheFirstEnrolmentAndChoosesNone) {
    MultipleScheduleClassesController* c = open({5011, 5012, 5002});
    // Schedules the enrolments may already have are not loaded, so the batch always starts without
    // rows.
    EXPECT_TRUE(service->requestsFor("memberScheduleGet").isEmpty());
    EXPECT_EQ(service->requestsFor("memberScheduleFilter").last().param,
              DJson::parse(R"({"grade_id": 5, "subject_id": 1})"));
    EXPECT_EQ(c->classesVersions.size(), 3);
    EXPECT_EQ(c->versionIndex(), -1);
    EXPECT_EQ(c->termIndex(), -1);
    EXPECT_EQ(c->hourList.size(), 24);
    EXPECT_TRUE(service->requestsFor("memberScheduleFilterLesson").isEmpty());
}

TEST_F(MultipleScheduleClassesControllerTest, OneAddCarriesEveryIdInListOrderWithTheSameLessons) {
    MultipleScheduleClassesController* c = open({5011, 5012, 5002});
    pick(c, 1, 0);
    c->addNewLessons();
    // Minutes are picked in steps of ten, so index 3 is 00:30. The end follows two hours later at
    // 02:30, which makes the total of 2 hours checked below.
    c->newLessons[0]->selectBeginMinute(3);
    c->buildTimeTitle(c->newLessons[0]);
    c->obtainClassesHours();
    EXPECT_EQ(c->getClassLength(), 1);
    EXPECT_EQ(c->classesHours(), 2);
    confirm(c);
    EXPECT_EQ(successes, 1);
    ASSERT_EQ(service->requestsFor("memberScheduleAdd").size(), 1);
    // The ids travel as one string of JSON text in the order of the list, not as an array and not
    // sorted.
    EXPECT_EQ(service->requestsFor("memberScheduleAdd").last().param.value("ids", DJson()), "[5011,5012,5002]");
    EXPECT_EQ(sentLessons(service, "memberScheduleAdd"),
              DJson::parse(R"([{"date": ")" + day(0).toStdString() +
                           R"(", "begin_time": "00:30", "end_time": "02:30", "lesson_id": 3201}])"));
}

TEST_F(MultipleScheduleClassesControllerTest, EachVersionOrTermPickEmptiesTheRowsAndKeepsThemOutOfTheLessonAnswer) {
    MultipleScheduleClassesController* c = open({5011, 5012});
    pick(c, 0, 1);
    c->addNewLessons();
    c->addNewLessons();
    c->newLessons[0]->selectBeginHour(10);
    c->buildTimeTitle(c->newLessons[0]);
    c->obtainClassesHours();
    // Two rows exist but only the first has times, so the total is 2 hours and not 4.
    EXPECT_EQ(c->classesHours(), 2);
    pick(c, 0, 0);
    EXPECT_TRUE(c->newLessons.isEmpty());
    EXPECT_EQ(c->classesHours(), 0);
    EXPECT_EQ(c->getClassLength(), 0);
    EXPECT_EQ(c->classesLessons[0]->id, 3001);
    confirm(c);
    EXPECT_EQ(service->requestsFor("memberScheduleAdd").last().param,
              DJson::parse(R"({"ids": "[5011,5012]", "lessons": "[]"})"));
}

TEST_F(MultipleScheduleClassesControllerTest, ARowWithoutTimesOrARefusalSendsOrReportsAsForOneEnrolment) {
    MultipleScheduleClassesController* c = open({5011});
    c->addNewLessons();
    confirm(c);
    EXPECT_TRUE(service->requestsFor("memberScheduleAdd").isEmpty());
    // The row without times blocked the save above. With it gone an empty list is sent, and the
    // refusal can come from the service.
    c->removeLesson(c->newLessons[0]);
    service->script("memberScheduleAdd", withEntry(DJson::parse(R"({"errno": 2, "errMsg": "学员已排课"})")));
    confirm(c);
    EXPECT_EQ(errors, QStringList{QStringLiteral("学员已排课")});
}

TEST_F(MultipleScheduleClassesControllerTest, TwoQuickPicksEndOnTheSecondPicksLessons) {
    MultipleScheduleClassesController* c = open({5011, 5012});
    // The delay keeps the first pick's answer on its way while the second pick is made.
    ServiceDouble::Scripted slow;
    slow.delayMs = 300;
    service->script("memberScheduleFilterLesson", slow);
    c->versionIndex = 2;
    c->termIndex = 0;
    c->refreshLesson();
    c->termIndex = 1;
    c->refreshLesson();
    waitFor([&] { return service->requestsFor("memberScheduleFilterLesson").size() == 2; });
    waitIdle("memberScheduleFilterLesson");
    // Both answers have arrived by now, and the list must be that of term 1, whichever came last.
    ASSERT_EQ(c->classesLessons.size(), 2);
    EXPECT_EQ(c->classesLessons[0]->id, 3501);
}

}  // namespace
