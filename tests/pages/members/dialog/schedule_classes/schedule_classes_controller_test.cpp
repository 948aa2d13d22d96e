/*
 * Tests the controller that schedules one enrolment, against a service double that keeps what is
 * saved. Loading is a chain: the schedule first, then the textbooks, and the lessons of a term
 * once version and term are known. Loaded lessons are split into held ones, which are sent back as
 * they came, and rows the user may change. A save is an update if the enrolment already has a
 * schedule and an add otherwise. Several tests slow an answer down to check what happens when the
 * user acts, or the controller goes, before it arrives.
 */
#include "pages/members/dialog/schedule_classes/schedule_classes_controller.h"

#include "core/base/network/agent.h"

#include "pages/members/dialog/dialog_fixture.h"
#include "schedule_fixture.h"

namespace {

using namespace schedule_test;

class ScheduleClassesControllerTest : public DialogTest {
protected:
    void TearDown() override {
        waitIdle();
        DialogTest::TearDown();
    }
    // Returns while the schedule is still being loaded, for tests that act before the answer.
    ScheduleClassesController* open(qint64 id) {
        auto* c = registry().put<ScheduleClassesController>();
        c->initData(enrolment(id));
        return c;
    }
    // Opens and waits for the whole loading chain.
    ScheduleClassesController* loaded(qint64 id, bool withLessons) {
        // A test may load more than once. Comparing with the count from before makes each call
        // wait for its own request instead of finding an older one.
        const qsizetype filters = service->requestsFor("memberScheduleFilter").size();
        ScheduleClassesController* c = open(id);
        waitFor([&] { return service->requestsFor("memberScheduleFilter").size() > filters; });
        waitIdle("memberScheduleFilter");
        // Lessons are asked for only when the loaded schedule names a version and a term, so
        // callers pass false for an enrolment without a schedule.
        if (withLessons) waitIdle("memberScheduleFilterLesson");
        return c;
    }
    // The title is rebuilt after the hour is set, so that the row's begin and end times match the
    // pick before anything reads them.
    static void pickTimes(ScheduleClassesController* c, int row, int beginHour) {
        c->newLessons[row]->selectBeginHour(beginHour);
        c->buildTimeTitle(c->newLessons[row]);
    }
    struct Outcome {
        int successes = 0;
        QStringList errors;
    };
    // Takes the save that fits the loaded state. The handlers write to out by reference, so the
    // function waits for the answer before it returns; only one of the two calls is made, and
    // waiting for the other costs nothing.
    void confirm(ScheduleClassesController* c, Outcome& out) {
        const ScheduleClassesController::Handlers handlers{
            .onSuccess = [&out] { ++out.successes; },
            .onError = [&out](const QString& m) { out.errors.append(m); },
        };
        if (c->isSchedule()) c->editLesson(handlers);
        else c->submitLesson(handlers);
        waitIdle("memberScheduleAdd");
        waitIdle("memberScheduleUpdate");
    }
};

TEST_F(ScheduleClassesControllerTest, SplitsTheLoadedLessonsAtTodayAndNamesTheRowsFromTheLessonList) {
    ScheduleClassesController* c = loaded(5001, true);
    EXPECT_EQ(service->requestsFor("memberScheduleGet").last().param, DJson::parse(R"({"id": 5001})"));
    EXPECT_EQ(service->requestsFor("memberScheduleFilter").last().param,
              DJson::parse(R"({"grade_id": 5, "subject_id": 1})"));
    EXPECT_EQ(service->requestsFor("memberScheduleFilterLesson").last().param,
              DJson::parse(R"({"grade_id": 5, "subject_id": 1, "edition_id": 21, "term_id": 2})"));
    ASSERT_TRUE(c->isSchedule());
    ASSERT_EQ(c->pastLessons.size(), 3);
    // Today's lesson already counts as held and is the last of that list. The rows begin with the
    // first later day, here day 2.
    EXPECT_EQ(c->pastLessons[2]->date, day(0));
    ASSERT_EQ(c->newLessons.size(), 1);
    EXPECT_EQ(c->newLessons[0]->date, day(2));
    EXPECT_EQ(c->newLessons[0]->beginTime, QStringLiteral("14:30"));
    ASSERT_TRUE(c->newLessons[0]->lesson);
    EXPECT_EQ(c->newLessons[0]->lesson->name, QStringLiteral("Unit 4 Colours"));
    // The indexes are looked up from the schedule's ids: edition 21 is the first version and term
    // 2 the second term.
    EXPECT_EQ(c->versionIndex(), 0);
    EXPECT_EQ(c->termIndex(), 1);
    // 09:00-11:00 and today's and the future 2-hour lessons; 09:15-10:15 lies off the grid.
    EXPECT_EQ(c->classesHours(), 6);
    // Three held lessons and one row. The lesson from 09:15 counts here although it adds nothing
    // to the hours.
    EXPECT_EQ(c->getClassLength(), 4);
    EXPECT_EQ(c->hourList.size(), 24);
}

TEST_F(ScheduleClassesControllerTest, AnUpdateSendsTheHeldLessonsFirstAsLoadedThenTheRowsAndComesBackOnReopening) {
    ScheduleClassesController* c = loaded(5001, true);
    c->addNewLessons();
    ASSERT_EQ(c->newLessons.size(), 2);
    // A new row continues from the last one: day 2 becomes day 3, the times stay at 14:30 to
    // 16:30, and the next lesson of the list follows. That adds 2 hours to the 6 loaded.
    EXPECT_EQ(c->newLessons[1]->date, day(3));
    EXPECT_EQ(c->newLessons[1]->lesson->name, QStringLiteral("Unit 5 Revision"));
    EXPECT_EQ(c->classesHours(), 8);
    Outcome out;
    confirm(c, out);
    EXPECT_EQ(out.successes, 1);
    ASSERT_EQ(service->requestsFor("memberScheduleUpdate").size(), 1);
    EXPECT_EQ(service->requestsFor("memberScheduleUpdate").last().param.value("id", DJson()), "5001");
    const DJson sent = sentLessons(service, "memberScheduleUpdate");
    // Three held lessons come first, then the two rows, so index 4 is the row just added.
    ASSERT_EQ(sent.size(), 5);
    // The held lesson keeps its odd times. Fitting it to the ten-minute steps of the rows would
    // alter the record of a lesson already given.
    EXPECT_EQ(sent[1], DJson::parse(R"({"date": ")" + day(-3).toStdString() +
                                    R"(", "begin_time": "09:15", "end_time": "10:15", "lesson_id": 3102})"));
    EXPECT_EQ(sent[4], DJson::parse(R"({"date": ")" + day(3).toStdString() +
                                    R"(", "begin_time": "14:30", "end_time": "16:30", "lesson_id": 3105})"));

    // A new controller has to read the schedule from the service again, which proves that the
    // update was stored.
    registry().remove<ScheduleClassesController>();
    settle();
    ScheduleClassesController* again = loaded(5001, true);
    EXPECT_EQ(again->pastLessons.size(), 3);
    ASSERT_EQ(again->newLessons.size(), 2);
    EXPECT_EQ(again->newLessons[1]->lesson->name, QStringLiteral("Unit 5 Revision"));
}

// A future lesson's date in another of the service's forms stays that day.
TEST_F(ScheduleClassesControllerTest, AFutureLessonKeepsItsDayInEveryFormTheServiceWrites) {
    // The year lies far enough ahead for the lesson to count as a future one whenever the test
    // runs.
    for (const char* date : {"2099-03-02 00:00:00", "2099-3-2", "2099-03-02T00:00:00"}) {
        service->script("memberScheduleGet",
                        withEntry(DJson{{"data",
                                         {{"lessons", {{{"date", date}, {"begin_time", "09:00"}, {"end_time", "11:00"},
                                                        {"lesson_id", 3101}}}},
                                          {"version", "人教版"}, {"term", "下册"}, {"version_id", 21}, {"term_id", 2}}}}));
        ScheduleClassesController* c = loaded(5001, true);
        ASSERT_EQ(c->newLessons.size(), 1) << date;
        ASSERT_TRUE(c->newLessons[0]->dateTime) << date;
        EXPECT_EQ(c->newLessons[0]->dateTime->date(), QDate(2099, 3, 2)) << date;
        Outcome out;
        confirm(c, out);
        const DJson sent = sentLessons(service, "memberScheduleUpdate");
        ASSERT_EQ(sent.size(), 1u) << date;
        // Whatever form came in, the date goes out as year, month and day with leading zeros and
        // without a time.
        EXPECT_EQ(sent[0]["date"], "2099-03-02") << date;
        // The controller is registered anew in the next round, and the reset clears the traces of
        // this one from the service.
        registry().remove<ScheduleClassesController>();
        service->reset();
    }
}

TEST_F(ScheduleClassesControllerTest, AHeldLessonWithoutTimesOrDateIsSentBackAsItCameAndBlocksNothing) {
    service->script("memberScheduleGet", withEntry(DJson::parse(R"({"data": {"lessons": [
        {"date": "2024-09-07", "end_time": "11:00", "lesson_id": 3101},
        {"begin_time": "09:00", "end_time": "11:00", "lesson_id": 3102}],
        "version": "人教版", "term": "下册", "version_id": 21, "term_id": 2}})")));
    ScheduleClassesController* c = loaded(5001, true);
    // One lesson lacks its begin and the other its date. Neither can be placed after today, so
    // both are kept with the held lessons.
    ASSERT_EQ(c->pastLessons.size(), 2);
    EXPECT_TRUE(c->newLessons.isEmpty());
    // Only the second lesson has both times, 09:00 to 11:00, and so gives 2 hours. The first adds
    // none.
    EXPECT_EQ(c->classesHours(), 2);
    Outcome out;
    confirm(c, out);
    // The missing begin time does not stop the controller: the update is sent, and it is the
    // service that refuses it.
    EXPECT_EQ(out.successes, 0) << "the double refuses what is not a time";
    EXPECT_EQ(out.errors, QStringList{QStringLiteral("上课时间格式不正确")});
    // A missing value is sent as null, keeping its key, rather than being filled in.
    EXPECT_EQ(sentLessons(service, "memberScheduleUpdate"),
              DJson::parse(R"([{"date": "2024-09-07", "begin_time": null, "end_time": "11:00", "lesson_id": 3101},
                               {"date": null, "begin_time": "09:00", "end_time": "11:00", "lesson_id": 3102}])"));
}

TEST_F(ScheduleClassesControllerTest, ARowWithoutTimesSendsNothingAndShowsTheToast) {
    ScheduleClassesController* c = loaded(5002, false);
    EXPECT_FALSE(c->isSchedule());
    // The first row has no earlier one to copy times from, so it starts without any.
    c->addNewLessons();
    Outcome out;
    confirm(c, out);
    EXPECT_TRUE(service->requestsFor("memberScheduleAdd").isEmpty());
    EXPECT_EQ(resultTexts(), QStringList{QStringLiteral("请输入时间")});

    // Without a page area set by a page the toast goes over the dialog's area.
    MemberDialogManager::instance().dismissAllMemberDialog();
    // With no context left, the toast has to fall back on the area given to the controller.
    MemberDialogManager::instance().setContext(nullptr);
    QWidget dialogArea(area);
    dialogArea.setGeometry(0, 0, 600, 600);
    dialogArea.show();
    c->setToastArea(&dialogArea);
    settle();
    // The row still has no times, so the same message is due, this time over the other area.
    confirm(c, out);
    EXPECT_EQ(resultTexts(), QStringList{QStringLiteral("请输入时间")});
    // The dialog area is a local variable, so the toast is taken down before that widget is
    // destroyed.
    MemberDialogManager::instance().dismissAllMemberDialog();
    settle();
}

TEST_F(ScheduleClassesControllerTest, AnAddSendsTheEnrolmentIdAndTheRowsAnEmptyListIncluded) {
    ScheduleClassesController* c = loaded(5002, false);
    Outcome out;
    confirm(c, out);
    ASSERT_EQ(service->requestsFor("memberScheduleAdd").size(), 1);
    // An empty schedule is a valid save. The list is still sent, as the text of an empty array.
    EXPECT_EQ(service->requestsFor("memberScheduleAdd").last().param,
              DJson::parse(R"({"ids": "[5002]", "lessons": "[]"})"));
    EXPECT_EQ(out.successes, 1);

    c->addNewLessons();
    // Two hours from 22:00 would reach midnight, so the end stops at 23:50, the last step of the
    // day.
    pickTimes(c, 0, 22);
    // The second row copies 22:00 to 23:50 from the first and moves on to the next day. Setting
    // only its end hour to 20 keeps the minutes, which gives 20:50.
    c->addNewLessons();
    c->newLessons[1]->endHour = 20;  // an end before its begin is the user's to judge
    c->buildTimeTitle(c->newLessons[1]);
    // A successful add leaves the controller in its unscheduled state, so this second save is an
    // add again. No term was chosen, hence the lesson ids of null.
    confirm(c, out);
    EXPECT_EQ(sentLessons(service, "memberScheduleAdd"),
              DJson::parse(R"([{"date": ")" + day(0).toStdString() +
                           R"(", "begin_time": "22:00", "end_time": "23:50", "lesson_id": null},
                              {"date": ")" + day(1).toStdString() +
                           R"(", "begin_time": "22:00", "end_time": "20:50", "lesson_id": null}])"));
    EXPECT_EQ(out.successes, 2);
}

TEST_F(ScheduleClassesControllerTest, ARefusedSaveReportsTheServiceMessageOrTheDefault) {
    ScheduleClassesController* c = loaded(5002, false);
    Outcome out;
    service->script("memberScheduleAdd", withEntry(DJson::parse(R"({"errno": 3, "errMsg": "该课程已排课"})")));
    confirm(c, out);
    // This refusal carries no message, so the default text is reported instead.
    service->script("memberScheduleAdd", withEntry(DJson::parse(R"({"errno": 3})")));
    confirm(c, out);
    EXPECT_EQ(out.errors, (QStringList{QStringLiteral("该课程已排课"), QStringLiteral("提交数据错误")}));
    EXPECT_EQ(out.successes, 0);
}

TEST_F(ScheduleClassesControllerTest, AConfirmBeforeTheScheduleAnsweredSendsNothing) {
    ServiceDouble::Scripted slow;
    slow.delayMs = 400;
    service->script("memberScheduleGet", slow);
    ScheduleClassesController* c = open(5001);
    Outcome out;
    // Both saves are called directly, because confirm() would choose by a state that is not known
    // until the schedule has answered.
    c->submitLesson({.onSuccess = [&] { ++out.successes; }, .onError = [&](const QString& m) { out.errors.append(m); }});
    c->editLesson({.onSuccess = [&] { ++out.successes; }, .onError = [&](const QString& m) { out.errors.append(m); }});
    waitIdle("memberScheduleGet");
    waitIdle("memberScheduleFilter");
    EXPECT_TRUE(service->requestsFor("memberScheduleAdd").isEmpty());
    EXPECT_TRUE(service->requestsFor("memberScheduleUpdate").isEmpty());
    // The schedule did arrive afterwards, and the two early saves were dropped rather than sent
    // late.
    EXPECT_TRUE(c->isSchedule());
}

TEST_F(ScheduleClassesControllerTest, AFailedOrUnreadableLoadLeavesTheEnrolmentUnscheduledAndStillLoadsTheTextbooks) {
    // The three replies fail at different depths: the service refuses, the data is a list instead
    // of an object, and a lesson cannot be read.
    const QList<std::pair<const char*, ServiceDouble::Scripted>> cases{
        {"refused", withEntry(DJson::parse(R"({"errno": 1, "errMsg": "报名记录不存在"})"))},
        {"a list", withEntry(DJson::parse(R"({"data": [1, 2]})"))},
        {"unreadable", withEntry(DJson::parse(R"({"data": {"lessons": [{"no": "1"}]}})"))}};
    for (const auto& [name, reply] : cases) {
        service->script("memberScheduleGet", reply);
        ScheduleClassesController* c = loaded(5001, false);
        EXPECT_FALSE(c->isSchedule()) << name;
        EXPECT_TRUE(c->newLessons.isEmpty()) << name;
        // The chain goes on after a failed first step, so the user can still choose a textbook and
        // schedule the enrolment as a new one.
        EXPECT_EQ(c->classesVersions.size(), 3) << name;
        EXPECT_EQ(c->versionIndex(), -1) << name;
        Outcome out;
        confirm(c, out);
        // Nothing from the unreadable reply may slip into the save, which is an add with no
        // lessons.
        EXPECT_EQ(sentLessons(service, "memberScheduleAdd"), DJson::array()) << name;
        registry().remove<ScheduleClassesController>();
        settle();
        // Clears the requests of this case, so that the next case is judged by its own.
        service->reset();
    }
}

TEST_F(ScheduleClassesControllerTest, TwoQuickPicksEndOnTheSecondPicksLessons) {
    ScheduleClassesController* c = loaded(5002, false);
    ServiceDouble::Scripted slow;
    slow.delayMs = 300;
    service->script("memberScheduleFilterLesson", slow);
    c->versionIndex = 0;  // 人教版
    c->termIndex = 0;     // 上册
    c->refreshLesson();
    c->termIndex = 1;  // 下册, while the first list is on its way
    c->refreshLesson();
    waitFor([&] { return service->requestsFor("memberScheduleFilterLesson").size() == 2; });
    waitIdle("memberScheduleFilterLesson");
    // Five lessons starting with 3101 belong to the second term. A late answer for the first term
    // must not replace them.
    ASSERT_EQ(c->classesLessons.size(), 5);
    EXPECT_EQ(c->classesLessons[0]->id, 3101);
    // The first row takes the first lesson of the list, so it shows which list the controller
    // works with.
    c->addNewLessons();
    EXPECT_EQ(c->newLessons[0]->lesson->id, 3101);
}

TEST_F(ScheduleClassesControllerTest, AnotherVersionEmptiesTheRowsOfAnUnscheduledEnrolment) {
    ScheduleClassesController* c = loaded(5002, false);
    c->addNewLessons();
    pickTimes(c, 0, 9);
    c->addNewLessons();
    // The second row copied the first one's times, so two rows of 2 hours make 4.
    EXPECT_EQ(c->classesHours(), 4);
    // Setting the index leaves the rows alone; they go when refreshLesson() sees the new version.
    c->versionIndex = 1;
    c->refreshLesson();
    EXPECT_TRUE(c->newLessons.isEmpty());
    EXPECT_EQ(c->classesHours(), 0);
    EXPECT_TRUE(service->requestsFor("memberScheduleFilterLesson").isEmpty()) << "no term chosen yet";
}

TEST_F(ScheduleClassesControllerTest, AReplyAfterTheControllerWentTouchesNothing) {
    ServiceDouble::Scripted slow;
    slow.delayMs = 200;
    service->script("memberScheduleGet", slow);
    open(5001);
    registry().remove<ScheduleClassesController>();
    waitIdle("memberScheduleGet");
    // Leaves a little more time after the answer for a handler to run, if one were still attached.
    QTest::qWait(100);
    // The textbooks come next after the schedule, so a request for them would show that the
    // removed controller was still at work.
    EXPECT_TRUE(service->requestsFor("memberScheduleFilter").isEmpty());
}

TEST_F(ScheduleClassesControllerTest, ADialogReopenedWhileTheLastLoadIsOnItsWayWaitsForItInsteadOfTakingNoLessons) {
    ServiceDouble::Scripted slow;
    slow.delayMs = 300;
    service->script("memberScheduleGet", slow);
    // The first controller is removed with its request under way, and the second then asks for the
    // same enrolment.
    open(5001);
    registry().remove<ScheduleClassesController>();
    ScheduleClassesController* again = open(5001);
    // Waits for the flag and not for a quiet service, as the point is when the new controller
    // takes itself to be loaded.
    waitFor([&] { return again->scheduleLoaded(); });
    // Had it gone on without waiting, it would count as unscheduled, and a save would then add
    // instead of update.
    EXPECT_TRUE(again->isSchedule());
    EXPECT_EQ(service->requestsFor("memberScheduleGet").size(), 2);
}

TEST_F(ScheduleClassesControllerTest, TheEnrolmentListsCountTheLessonsTheDoubleKeeps) {
    ScheduleClassesController* c = loaded(5002, false);
    c->addNewLessons();
    pickTimes(c, 0, 9);
    Outcome out;
    confirm(c, out);
    ASSERT_EQ(out.successes, 1);
    // Gives null when no row has the id. Null differs from each number expected below, so a
    // missing row fails the test instead of passing as 0.
    const auto scheduleNo = [](const Json& rows, qint64 id) {
        for (const Json& row : rows)
            if (row.value("id", Json()) == Json(id)) return row.value("schedule_no", Json());
        return Json();
    };
    // Null stands for not answered yet, which the wait below relies on. Both variables are
    // captured by reference, and that wait keeps them alive until the answers are in.
    Json enrolments;
    agent().call(QStringLiteral("memberEnrollList"), Json{{"id", 1001}}, nullptr,
                 [&](const QString&, const Json& outcome) { enrolments = outcome; });
    Json arranged;
    agent().call(QStringLiteral("memberScheduleList"), Json{{"page", 1}}, nullptr,
                 [&](const QString&, const Json& outcome) { arranged = outcome; });
    waitFor([&] { return !enrolments.is_null() && !arranged.is_null(); });
    // Enrolment 5002 has the one lesson just saved. Enrolment 5001 has the four that the double
    // starts with, three held and one to come.
    EXPECT_EQ(scheduleNo(enrolments, 5002), Json(1));
    EXPECT_EQ(scheduleNo(enrolments, 5001), Json(4));
    // This answer wraps its rows in a list key, while the enrolment list above is the array
    // itself. Both must agree on the count.
    EXPECT_EQ(scheduleNo(arranged.value("list", Json()), 5002), Json(1));
    EXPECT_EQ(scheduleNo(arranged.value("list", Json()), 5011), Json(0));
}

}  // namespace
