/*
 * Drives the single and the batch scheduling dialogs the way a user does, with taps on real
 * widgets, and checks the result both on screen and in the requests recorded by a service double.
 * The fixture's helpers open a dialog, pick from its lists and calendars and add rows; the tests
 * then confirm, go back or tap the scrim, and read toasts, request counts and the lessons sent.
 * Two derived fixtures reuse the helpers, one to compare what is shown with what is sent, the
 * other to measure the course line at several window sizes. Waiting matters throughout: a tap can
 * start a request, a redraw or a toast, and the next step is valid once that has finished.
 */
#include "common/screen_util.h"
#include "common/widget/button_submit.h"
#include "common/widget/highlight_text.h"
#include "common/widget/tap_area.h"
#include "pages/members/dialog/member_info_dialog.h"
#include "pages/members/dialog/multiple_schedule_classes/multiple_schedule_classes_dialog.h"
#include "pages/members/dialog/schedule_classes/schedule_classes_dialog.h"
#include "pages/members/dialog/schedule_classes/schedule_lesson_row.h"
#include "common/widget/calendar_month_view.h"
#include "common/widget/calendar_select_pop.h"
#include "pages/members/provider/common_member_detail_show.h"
#include "common/widget/left_and_right_select_pop.h"
#include "pages/members/provider/member_dialog_manager.h"
#include "pages/members/provider/member_result_toast.h"
#include "common/widget/members_select_menu_list.h"
#include "common/widget/members_select_pop.h"
#include "pages/members/dialog/dialog_fixture.h"
#include "schedule_fixture.h"
#include "support/screenshot.h"
#include "tools/date_util.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using namespace schedule_test;

// Holds the gestures the tests share. Each helper ends by waiting for the effect of its last tap
// or leaves that wait to its caller, so look at the caller before you remove or reorder a wait.
class ScheduleClassesDialogTest : public DialogFlowTest {
protected:
    // Opens the dialog through the same entry point as the member detail and returns it, or null
    // when none is shown, which is why callers assert on the result.
    ScheduleClassesDialog* openFor(qint64 id, qint64 trial = 0) {
        // The count is taken before opening and the wait is for a higher one, because a test may
        // open the dialog more than once and an earlier request must not end the wait.
        const int filters = sent("memberScheduleFilter");
        CommonMemberDetailShow::toScheduleClasses(
            area, enrolment(id, trial), boardMember(), [this] { ++backs; }, [this] { ++scrims; });
        waitFor([&] { return sent("memberScheduleFilter") > filters; });
        waitIdle();
        QTest::qWait(20);
        return shown<ScheduleClassesDialog>();
    }
    // A row below the list's fold is scrolled into view first, as a user would.
    static void scrollTo(MembersSelectMenuList* list, int row) {
        // The row's rectangle is used in viewport coordinates. With a viewport 300 high and a row
        // whose bottom is 330, the bar moves by 330 - 300 + 1 = 31, which puts the row's bottom at
        // 299, the last visible pixel line.
        const QRect box = list->rowRect(row);
        if (box.bottom() > list->viewport()->height())
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + box.bottom() -
                                                list->viewport()->height() + 1);
        // The caller asks for the row's rectangle again after this, so the scroll has to be
        // finished or the tap would land on another row.
        settle();
    }
    void pickRow(MembersSelectPop* field, int row) {
        ASSERT_TRUE(field);
        tapOn(field);
        // The list is fetched after the tap that opens it, and the row's centre is computed after
        // scrolling, since the scroll changes it.
        MembersSelectMenuList* list = field->menuList();
        ASSERT_TRUE(list);
        scrollTo(list, row);
        tapAt(list->viewport(), list->rowRect(row).center());
    }
    // Picks one side of a two-column time field per call: the left list sets the hour, the right
    // one the minutes. Left row 14 and then right row 3 give 14:30, so a time off the full hour
    // takes two calls.
    void pickTime(LeftAndRightSelectPop* field, bool left, int row) {
        ASSERT_TRUE(field);
        tapOn(field);
        MembersSelectMenuList* list = left ? field->leftList() : field->rightList();
        ASSERT_TRUE(list);
        scrollTo(list, row);
        tapAt(list->viewport(), list->rowRect(row).center());
        // Closing the picker redraws the lesson rows; the short wait lets that happen before the
        // caller looks its next row up.
        QTest::qWait(20);
    }
    void pickDay(CalendarSelectPop* field, QDate day) {
        ASSERT_TRUE(field);
        tapOn(field);
        CalendarMonthView* calendar = field->calendar();
        ASSERT_TRUE(calendar);
        if (calendar->dayRect(day).isEmpty()) GTEST_SKIP() << "the day is on the next page of the calendar";
        tapAt(calendar, calendar->dayRect(day).center());
        QTest::qWait(20);
    }
    // A template, so that one helper serves both the single and the batch dialog, which share
    // these two selectors. The version goes first and the term second; the wait is for the lesson
    // request that follows the term.
    template <class Panel>
    void chooseTextbook(Panel* panel, int version, int term) {
        pickRow(panel->versionSelect(), version);
        QTest::qWait(20);
        pickRow(panel->termSelect(), term);
        waitIdle("memberScheduleFilterLesson");
        QTest::qWait(20);
    }
    // The second argument is the total number of rows expected after the tap, not how many to add,
    // so successive calls pass 1, 2, 3 and so on.
    void add(ScheduleClassesPanel* panel, int rows) {
        tapOn(panel->addButton());
        waitFor([&] { return panel->lessonRows().size() == rows; });
    }

};

// Walks the whole path of an enrolment without lessons: choose a textbook, add two rows, fail once
// for lack of times, reorder, set times, save, and open again to find the saved lessons.
TEST_F(ScheduleClassesDialogTest, SchedulesANewEnrolmentByClicksThenToastsAndReopensTheCoursesTab) {
    ScheduleClassesDialog* dialog = openFor(5002, 1);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->width(), 670);
    EXPECT_TRUE(dialog->barTitle()->text().startsWith(QStringLiteral("排课  李思源")));
    ASSERT_TRUE(dialog->trialTag());
    EXPECT_TRUE(dialog->trialTag()->isVisible());
    ASSERT_TRUE(dialog->versionSelect());
    // No textbook is saved yet, so the selectors exist and show their prompt. After the save the
    // same enrolment has plain texts in their place.
    EXPECT_EQ(dialog->versionSelect()->shownText(), QStringLiteral("请选择"));
    EXPECT_EQ(dialog->deadline()->text(), QStringLiteral("截止期限2025-06-30"));

    chooseTextbook(dialog, 0, 1);
    EXPECT_EQ(dialog->controller()->classesLessons.size(), 5);
    add(dialog, 1);
    add(dialog, 2);
    ScheduleLessonRow* first = dialog->lessonRows()[0];
    // Rows take the textbook's lessons in order: the first added row gets the first unit, the
    // second the next one.
    EXPECT_EQ(first->lessonField()->shownText(), QStringLiteral("Unit 1 Hello!"));
    EXPECT_EQ(dialog->lessonRows()[1]->lessonField()->shownText(), QStringLiteral("Unit 2 My family"));

    // Confirming without times sends nothing.
    tapOn(dialog->confirmButton());
    EXPECT_EQ(resultTexts(), QStringList{QStringLiteral("请输入时间")});
    EXPECT_EQ(sent("memberScheduleAdd"), 0);
    // Waits until the toast has expired, with 100 ms to spare. The later check expects a list
    // holding the success message alone.
    QTest::qWait(int(MemberDialogManager::kResultToastDuration.count()) + 100);

    // The first row moves after the second once its day is two days later.
    const auto firstRow = first->row();
    // The first row starts on today and the second a day later. Moving the first to today + 2 puts
    // it behind the second, so the indexes swap: from here on [1] is the row that was added first.
    pickDay(first->dateField(), QDate::currentDate().addDays(2));
    // value(1) yields null while the list is shorter than two, so the condition can be polled
    // during a redraw.
    waitFor([&] { return dialog->lessonRows().value(1) && dialog->lessonRows()[1]->row() == firstRow; });
    // Every closed picker redraws the rows, so each pick finds its row anew.
    pickTime(dialog->lessonRows()[1]->beginField(), true, 10);
    pickTime(dialog->lessonRows()[0]->beginField(), true, 14);
    pickTime(dialog->lessonRows()[0]->beginField(), false, 3);
    pickTime(dialog->lessonRows()[0]->endField(), true, 17);
    QTest::qWait(20);
    EXPECT_EQ(dialog->lessonRows()[0]->beginField()->shownText(), QStringLiteral("14:30"));
    EXPECT_EQ(dialog->lessonRows()[0]->endField()->shownText(), QStringLiteral("17:00"));
    // This row's end was never picked: setting the start to 10:00 filled in an end two hours
    // later.
    EXPECT_EQ(dialog->lessonRows()[1]->endField()->shownText(), QStringLiteral("12:00"));
    EXPECT_EQ(dialog->lessonCount()->shownText(), QStringLiteral("2节课、"));
    // The lessons last 2.5 hours (14:30 to 17:00) and 2 hours (10:00 to 12:00), 4.5 in all, which
    // is shown as 5.
    EXPECT_EQ(dialog->hourCount()->shownText(), QStringLiteral("共计5课时"));
    screenshot::save(root.get(), QStringLiteral("schedule_classes_unscheduled"));

    tapOn(dialog->confirmButton());
    waitIdle("memberScheduleAdd");
    ASSERT_EQ(sent("memberScheduleAdd"), 1);
    // The ids travel as one string holding a bracketed list, not as a JSON array.
    EXPECT_EQ(service->requestsFor("memberScheduleAdd").last().param.value("ids", DJson()), "[5002]");
    // Lessons go out in the order shown, by date, so 3102 on day 1 comes before 3101 on day 2
    // although it was added second.
    EXPECT_EQ(sentLessons(service, "memberScheduleAdd"),
              DJson::parse(R"([{"date": ")" + day(1).toStdString() +
                           R"(", "begin_time": "14:30", "end_time": "17:00", "lesson_id": 3102},
                              {"date": ")" + day(2).toStdString() +
                           R"(", "begin_time": "10:00", "end_time": "12:00", "lesson_id": 3101}])"));
    settle();
    // On success the single dialog closes itself, and the information panel returns on tab 1, the
    // courses tab.
    EXPECT_EQ(shown<ScheduleClassesDialog>(), nullptr);
    EXPECT_EQ(resultTexts(), QStringList{QStringLiteral("排课成功")});
    MemberInfoDialog* info = waitForPanel(1);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->shownTab(), 1);
    // The returned panel must still carry its scheduling callback, otherwise the user could not
    // open the dialog from it again.
    EXPECT_TRUE(info->args().onScheduleClasses);

    // The saved lessons come back, named, and the textbook is now fixed.
    ScheduleClassesDialog* again = openFor(5002, 1);
    ASSERT_TRUE(again);
    // Once lessons are saved the selectors are not created at all; read-only texts replace them.
    // Code that uses versionSelect() has to allow for null.
    EXPECT_EQ(again->versionSelect(), nullptr);
    ASSERT_TRUE(again->versionText());
    EXPECT_EQ(again->versionText()->text(), QStringLiteral("人教版"));
    EXPECT_EQ(again->termText()->text(), QStringLiteral("下册"));
    ASSERT_EQ(again->lessonRows().size(), 2);
    // The first row is now Unit 2, as the lessons come back in the order they were sent.
    EXPECT_EQ(again->lessonRows()[0]->lessonField()->shownText(), QStringLiteral("Unit 2 My family"));
}

// Covers an enrolment with three lessons already held and one to come, and leaving by the scrim
// with an unsaved change.
TEST_F(ScheduleClassesDialogTest, AScheduledEnrolmentShowsItsHeldLessonsGreyAndAScrimTapReopensTheCoursesTabUntoasted) {
    ScheduleClassesDialog* dialog = openFor(5001);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->trialTag(), nullptr);
    ASSERT_TRUE(dialog->versionText());
    EXPECT_EQ(dialog->versionText()->text(), QStringLiteral("人教版"));
    ASSERT_EQ(dialog->heldRows().size(), 3);
    // A held row is four plain texts: the date with its weekday after two blanks, the start, the
    // end and the lesson's name.
    EXPECT_EQ(dialog->heldRows()[1]->texts(),
              (QStringList{day(-3) + QStringLiteral("  ") + DateUtil::weekDayFromDateTime(QDate::currentDate().addDays(-3)),
                           QStringLiteral("09:15"), QStringLiteral("10:15"), QStringLiteral("Unit 2 My family")}));
    ASSERT_EQ(dialog->lessonRows().size(), 1);
    EXPECT_EQ(dialog->lessonRows()[0]->lessonField()->shownText(), QStringLiteral("Unit 4 Colours"));
    // The totals include held lessons: three held and one to come make 4.
    EXPECT_EQ(dialog->lessonCount()->shownText(), QStringLiteral("4节课、"));
    EXPECT_EQ(dialog->hourCount()->shownText(), QStringLiteral("共计6课时"));
    screenshot::save(root.get(), QStringLiteral("schedule_classes_scheduled"));

    // Deleting the future lesson leaves it out of the update.
    tapOn(dialog->lessonRows()[0]->deleteLink());
    waitFor([&] { return dialog->lessonRows().isEmpty(); });
    EXPECT_EQ(dialog->lessonCount()->shownText(), QStringLiteral("3节课、"));

    EXPECT_EQ(registry().find<ScheduleClassesController>(), dialog->controller());
    // This point lies on the scrim, outside the panel.
    tapAt(area, QPoint(40, 400));
    // The dialog has to be gone right after the tap, while its controller is checked once events
    // have settled.
    EXPECT_EQ(shown<ScheduleClassesDialog>(), nullptr);
    settle();
    EXPECT_FALSE(registry().isRegistered<ScheduleClassesController>()) << "the dialog's controller goes with it";
    MemberInfoDialog* info = waitForPanel(1);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->shownTab(), 1);
    EXPECT_TRUE(resultTexts().isEmpty());
    EXPECT_EQ(sent("memberScheduleUpdate"), 0);
    // One sum checks both counters, as neither callback may have run: closing the scheduling
    // dialog leads back to the information panel, not out to the caller.
    EXPECT_EQ(backs + scrims, 0) << "the caller hears only of the information panel being left";
}

// A held lesson in another of the service's date forms (a time part, month
// and day without their zeros) shows its day and weekday, as a picked day does.
TEST_F(ScheduleClassesDialogTest, AHeldLessonShowsItsWeekdayInEveryFormTheServiceWrites) {
    // 7 September 2024 was a Saturday. All four spellings below must come out as this same text,
    // zeros restored and time dropped.
    const QString shown = QStringLiteral("2024-09-07  周六");
    for (const char* date : {"2024-09-07", "2024-09-07 00:00:00", "2024-9-7", "2024-09-07T08:30:00"}) {
        service->script("memberScheduleGet",
                        withEntry(DJson{{"data",
                                         {{"lessons", {{{"date", date}, {"begin_time", "09:00"}, {"end_time", "11:00"},
                                                        {"lesson_id", 3101}, {"name", "Unit 1 Hello"}}}},
                                          {"version", "人教版"}, {"term", "下册"}, {"version_id", 21}, {"term_id", 2}}}}));
        ScheduleClassesDialog* dialog = openFor(5001);
        ASSERT_TRUE(dialog) << date;
        ASSERT_EQ(dialog->heldRows().size(), 1) << date;
        EXPECT_EQ(dialog->heldRows()[0]->texts().value(0), shown) << date;
        // Each round closes its dialog and removes the controller explicitly, so the next one
        // loads the newly scripted date instead of meeting state from the round before.
        MemberDialogManager::instance().dismissAllMemberDialog();
        settle();
        registry().remove<ScheduleClassesController>();
    }
    // What is no date at all is shown as it came.
    service->script("memberScheduleGet",
                    withEntry(DJson{{"data",
                                     {{"lessons", {{{"date", "九月七日"}, {"begin_time", "09:00"}, {"end_time", "11:00"},
                                                    {"lesson_id", 3101}}}},
                                      {"version", "人教版"}, {"term", "下册"}, {"version_id", 21}, {"term_id", 2}}}}));
    ScheduleClassesDialog* dialog = openFor(5001);
    ASSERT_TRUE(dialog);
    // A lesson whose date cannot be read is listed among the held ones, not among the rows that
    // can be edited.
    ASSERT_EQ(dialog->heldRows().size(), 1);
    // With no date to work from, no weekday is added either.
    EXPECT_EQ(dialog->heldRows()[0]->texts().value(0), QStringLiteral("九月七日"));
}

TEST_F(ScheduleClassesDialogTest, ARefusedSaveShowsTheMessageAndKeepsTheDialogWithItsRows) {
    ScheduleClassesDialog* dialog = openFor(5001);
    ASSERT_TRUE(dialog);
    // Enrolment 5001 already has lessons, so confirming sends an update rather than an add, and
    // that is the reply to script.
    service->script("memberScheduleUpdate", withEntry(DJson::parse(R"({"errno": 5, "errMsg": "课程已结课"})")));
    tapOn(dialog->confirmButton());
    waitIdle("memberScheduleUpdate");
    EXPECT_EQ(resultTexts(), QStringList{QStringLiteral("课程已结课")});
    // Compared by pointer: the very same dialog must still be open, not a new one with the rows
    // loaded again.
    EXPECT_EQ(shown<ScheduleClassesDialog>(), dialog);
    EXPECT_EQ(dialog->lessonRows().size(), 1);

    // Backing out brings the information panel back on the courses tab.
    QTest::qWait(int(MemberDialogManager::kResultToastDuration.count()) + 100);
    tapOn(dialog->backArrow());
    MemberInfoDialog* info = waitForPanel(1);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->shownTab(), 1);
}

// The batch dialog differs from the single one in three ways checked here: it loads no saved
// schedule, shows no deadline, and reports its result through a callback instead of closing
// itself.
TEST_F(ScheduleClassesDialogTest, TheBatchDialogSchedulesThreeEnrolmentsInOneRequest) {
    // This test calls the dialog stack directly rather than through the member detail, so it sets
    // the area the stack works in first.
    stack().setContext(area);
    QList<ScheduleRowsController::Enrolment> list{enrolment(5011), enrolment(5012), enrolment(5002)};
    // The dialog takes its course name from the first enrolment of the list.
    list[0]->name = QStringLiteral("初一英语提升班");
    QList<std::pair<bool, QString>> results;
    stack().showMultipleScheduleClassesDialog(nullptr, list, area, QStringLiteral("张雨涵、刘浩然、李思源"),
                                              [&](bool ok, const QString& m) { results.append({ok, m}); });
    waitFor([&] { return sent("memberScheduleFilter") == 1; });
    waitIdle("memberScheduleFilter");
    QTest::qWait(20);
    auto* dialog = shown<MultipleScheduleClassesDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->barTitle()->text(), QStringLiteral("批量排课  张雨涵、刘浩然、李思源"));
    EXPECT_EQ(dialog->courseName()->text(), QStringLiteral("初一英语提升班"));
    EXPECT_EQ(dialog->deadline(), nullptr);
    // Several enrolments have no single schedule to load, so the request for saved lessons must
    // not be made.
    EXPECT_EQ(sent("memberScheduleGet"), 0);

    chooseTextbook(dialog, 1, 0);
    add(dialog, 1);
    pickTime(dialog->lessonRows()[0]->beginField(), true, 16);
    // The second row is added after the first has its time, because a new row copies the times of
    // the one before it.
    add(dialog, 2);
    EXPECT_EQ(dialog->lessonRows()[1]->lessonField()->shownText(), QStringLiteral("Module 2 My friends"));
    // The second row starts as a copy, 16:00 to 18:00; right row 3 moves its end to 18:30. Two
    // hours and two and a half make 4.5, shown as 5.
    pickTime(dialog->lessonRows()[1]->endField(), false, 3);
    EXPECT_EQ(dialog->hourCount()->shownText(), QStringLiteral("共计5课时"));
    screenshot::save(root.get(), QStringLiteral("schedule_classes_batch"));

    // Another term empties the rows.
    pickRow(dialog->termSelect(), 1);
    waitIdle("memberScheduleFilterLesson");
    // The rows name lessons of the old term, so they cannot stay when the term changes. The test
    // adds a fresh row before confirming.
    waitFor([&] { return dialog->lessonRows().isEmpty(); });
    EXPECT_EQ(dialog->lessonCount()->shownText(), QStringLiteral("0节课、"));
    add(dialog, 1);
    pickTime(dialog->lessonRows()[0]->beginField(), true, 9);

    tapOn(dialog->confirmButton());
    waitIdle("memberScheduleAdd");
    ASSERT_EQ(sent("memberScheduleAdd"), 1);
    // All three enrolments share one request, with their ids in the order of the list.
    EXPECT_EQ(service->requestsFor("memberScheduleAdd").last().param.value("ids", DJson()), "[5011,5012,5002]");
    // The lesson id belongs to the term chosen last, which shows that nothing of the first choice
    // was sent.
    EXPECT_EQ(sentLessons(service, "memberScheduleAdd")[0].value("lesson_id", DJson()), 3301);
    // Comparing the whole list also proves that the callback ran exactly once; success carries an
    // empty message.
    EXPECT_EQ(results, (QList<std::pair<bool, QString>>{{true, QString()}}));
    EXPECT_EQ(shown<MultipleScheduleClassesDialog>(), dialog) << "only the opener closes it";

    tapOn(dialog->backArrow());
    EXPECT_EQ(shown<MultipleScheduleClassesDialog>(), nullptr);
    EXPECT_TRUE(stack().dialogEntries().isEmpty());
}

}  // namespace

namespace {

using namespace schedule_test;

// Adds nothing to the fixture; it gives the tests below a suite name of their own.
class ScheduleSendsWhatItShowsTest : public ScheduleClassesDialogTest {};

// The re-sort takes the moved row to the end of a list longer than the
// dialog, where it is not drawn; the day sent is still the one picked.
TEST_F(ScheduleSendsWhatItShowsTest, ARowMovedOutOfSightIsSentOnItsNewDay) {
    ScheduleClassesDialog* dialog = openFor(5002, 1);
    ASSERT_TRUE(dialog);
    add(dialog, 1);
    // The time is set before further rows are added so that they inherit it; otherwise fifteen
    // rows would each need a pick before confirming is allowed.
    pickTime(dialog->lessonRows()[0]->beginField(), true, 9);
    // Each added row follows the last one, a day later, with its times.
    QScrollArea* scroll = dialog->scrollArea();
    for (int rows = 2; rows <= 15; ++rows) {
        // The growing list pushes the add button down, and a tap needs it inside the visible part.
        scroll->ensureWidgetVisible(dialog->addButton(), 0, 0);
        settle();
        add(dialog, rows);
    }
    scroll->verticalScrollBar()->setValue(0);
    settle();
    // The fifteen rows cover today to today + 14. Moving the first one to today + 15 makes it the
    // last, and leaves days 1 to 14 in front of it.
    const QDate moved = QDate::currentDate().addDays(15);
    CalendarSelectPop* field = dialog->lessonRows()[0]->dateField();
    tapOn(field);
    CalendarMonthView* calendar = field->calendar();
    ASSERT_TRUE(calendar);
    // Fifteen days ahead is in this month or the next, so one step forward is enough. An empty
    // rectangle means the day is not on the page shown.
    if (calendar->dayRect(moved).isEmpty()) tapOn(calendar->nextButton());
    ASSERT_FALSE(calendar->dayRect(moved).isEmpty());
    tapAt(calendar, calendar->dayRect(moved).center());
    settle();
    // The rows are fetched anew, since the widget tapped above may have been replaced by the
    // sorting.
    const QList<ScheduleLessonRow*> rows = dialog->lessonRows();
    ASSERT_EQ(rows.size(), 15);
    // Both rectangles are taken in global coordinates, because the row and the viewport have
    // different origins. No overlap proves that the row is scrolled out of view.
    const QRect seen(scroll->viewport()->mapToGlobal(QPoint(0, 0)), scroll->viewport()->size());
    EXPECT_FALSE(seen.intersects(QRect(rows.last()->mapToGlobal(QPoint(0, 0)), rows.last()->size())))
        << "the moved row is out of sight";
    // Read without drawing: the shown text would write the day's text itself.
    EXPECT_EQ(rows.last()->row()->dateTime->date(), moved);

    tapOn(dialog->confirmButton());
    waitIdle("memberScheduleAdd");
    ASSERT_EQ(sent("memberScheduleAdd"), 1);
    const DJson lessons = sentLessons(service, "memberScheduleAdd");
    ASSERT_EQ(lessons.size(), 15u);
    // Index 0 is day 1 because the row for today has moved away; indexes 13 and 14 are day 14 and
    // the new day 15.
    EXPECT_EQ(lessons[0]["date"], day(1).toStdString());
    EXPECT_EQ(lessons[13]["date"], day(14).toStdString());
    EXPECT_EQ(lessons[14]["date"], day(15).toStdString()) << "the day shown, not the day it had";
}

// A load that never got an answer says nothing of the lessons saved, so no
// add may go out over them; an error the service sends still means none.
TEST_F(ScheduleSendsWhatItShowsTest, AScheduleLoadWithoutAnAnswerShowsItsFailureAndSendsNoAdd) {
    // Two ways to get no usable answer: a body that is not JSON, and an HTTP 502 status. Each
    // lambda runs at once and yields the scripted reply.
    const QList<std::pair<const char*, ServiceDouble::Scripted>> failures{
        {"an unreadable body", [] {
             ServiceDouble::Scripted s;
             s.raw = QByteArray("<html>502 Bad Gateway</html>");
             return s;
         }()},
        {"a gateway error", [] {
             ServiceDouble::Scripted s;
             s.httpStatus = 502;
             s.raw = QByteArray("Bad Gateway");
             return s;
         }()},
    };
    for (const auto& [name, reply] : failures) {
        // Clears the requests recorded in the previous round; the counts of 1 and 0 below hold for
        // one round.
        service->reset();
        service->script("memberScheduleGet", reply);
        CommonMemberDetailShow::toScheduleClasses(area, enrolment(5001), boardMember(), {}, {});
        waitFor([&] { return sent("memberScheduleGet") == 1; });
        waitIdle();
        settle();
        ScheduleClassesDialog* dialog = shown<ScheduleClassesDialog>();
        ASSERT_TRUE(dialog) << name;
        EXPECT_EQ(resultTexts().size(), 1) << name << ": the failure is shown";
        // The default of true makes the check fail when there is no toast at all, rather than pass
        // by accident.
        EXPECT_FALSE(resultSuccess().value(0, true)) << name;
        // Once the first toast has expired, a single text after confirming must come from the
        // confirm itself.
        QTest::qWait(int(MemberDialogManager::kResultToastDuration.count()) + 100);
        tapOn(dialog->addButton());
        waitFor([&] { return dialog->lessonRows().size() == 1; });
        // The row gets a valid time so that a missing time cannot be what holds the request back;
        // the failed load has to be the reason.
        pickTime(dialog->lessonRows()[0]->beginField(), true, 9);
        tapOn(dialog->confirmButton());
        settle();
        EXPECT_EQ(resultTexts().size(), 1) << name << ": confirming shows it again";
        waitIdle();
        EXPECT_EQ(sent("memberScheduleAdd"), 0) << name;
        EXPECT_EQ(sent("memberScheduleUpdate"), 0) << name;
        QTest::qWait(int(MemberDialogManager::kResultToastDuration.count()) + 100);
        stack().dismissAllMemberDialog();
        settle();
    }

    // The service's own refusal: no lessons, and the add goes out.
    service->reset();
    // Here the service did answer, with an error of its own. That counts as knowing there are no
    // lessons, so no toast appears on opening and confirming is allowed.
    service->script("memberScheduleGet", withEntry(DJson::parse(R"({"errno": 1, "errMsg": "报名记录不存在"})")));
    ScheduleClassesDialog* dialog = openFor(5001);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(resultTexts().isEmpty());
    tapOn(dialog->confirmButton());
    waitIdle("memberScheduleAdd");
    EXPECT_EQ(sent("memberScheduleAdd"), 1);
}

TEST_F(ScheduleSendsWhatItShowsTest, ALongCourseNameEndsInAnEllipsisBeforeTheBadge) {
    auto course = enrolment(5002, 1);
    // Nine characters repeated twelve times give 108, far more than the line can hold.
    course->name = QString(QStringLiteral("五年级英语同步精讲")).repeated(12);
    CommonMemberDetailShow::toScheduleClasses(area, course, boardMember(), {}, {});
    waitFor([&] { return sent("memberScheduleFilter") == 1; });
    waitIdle();
    settle();
    ScheduleClassesDialog* dialog = shown<ScheduleClassesDialog>();
    ASSERT_TRUE(dialog);
    QLabel* name = dialog->courseName();
    EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
    // Without its last character, the ellipsis, the shown text must be an unchanged beginning of
    // the full name.
    EXPECT_TRUE(course->name->startsWith(name->text().chopped(1)));
    ASSERT_TRUE(dialog->trialTag());
    const QRect panel(dialog->mapToGlobal(QPoint(0, 0)), dialog->size());
    const QRect badge(dialog->trialTag()->mapToGlobal(QPoint(0, 0)), dialog->trialTag()->size());
    // If the label took the width it wants, it would push the badge over the panel's edge.
    EXPECT_TRUE(panel.contains(badge)) << "the badge stays inside the panel";
    screenshot::save(root.get(), QStringLiteral("schedule_classes_long_name"));
}

}  // namespace
namespace {

// The course line at the panel's design width (670 w) at the window
// sizes staff use: a name that fits is shown whole, whatever fraction of a
// pixel its text's width has at the scaled font (a half-width blank has
// one at most sizes). The batch dialog once cut "初一数学
// 创新班" to "初一数学 创…" with most of its line free.
class CourseLineTest : public ScheduleClassesDialogTest {
protected:
    void TearDown() override {
        // Goes back to the usual size before the base class cleans up, since other tests in this
        // program expect fixed pixel values, such as a panel width of 670.
        resizeWindow(QSize(1920, 1080));
        ScheduleClassesDialogTest::TearDown();
    }
    // The line's name shown whole inside its panel, the badge after it.
    void expectWhole(ScheduleClassesPanel* panel, const QString& name, const std::string& at) {
        ASSERT_TRUE(panel) << at;
        EXPECT_EQ(panel->width(), su::wi(670)) << at;
        QLabel* shown = panel->courseName();
        EXPECT_EQ(shown->text(), name) << at;
        // The text's width is measured as a fraction and the label's in whole pixels. A name 120.4
        // wide needs a label of at least 121; one cut down to 120 would fail here.
        EXPECT_GE(shown->contentsRect().width(), QFontMetricsF(shown->font()).horizontalAdvance(name)) << at;
        EXPECT_TRUE(panel->rect().contains(QRect(shown->mapTo(panel, QPoint(0, 0)), shown->size()))) << at;
        // The badge exists for trial enrolments alone. When it does, its left edge may touch the
        // label's right edge but not lie before it.
        if (QWidget* badge = panel->trialTag())
            EXPECT_GE(badge->mapTo(panel, QPoint(0, 0)).x(), shown->mapTo(panel, QPoint(0, 0)).x() + shown->width()) << at;
    }
};

const QList<QSize> kWindows{QSize(1280, 720), QSize(1366, 768), QSize(1440, 900), QSize(1920, 1080), QSize(2560, 1440)};
// A course whose class type follows a blank, and the double's two
// batch courses of the arrange-course list.
const QStringList kCourses{QStringLiteral("初一数学 创新班"), QStringLiteral("初一数学体验课"),
                           QStringLiteral("初一英语提升班")};

// Five window sizes, three names and the badge on or off make thirty openings, and each failure
// message names its combination.
TEST_F(CourseLineTest, TheBatchDialogShowsAWholeCourseNameThatFitsAtEveryWindowSize) {
    stack().setContext(area);
    for (const QSize window : kWindows) {
        // The size is set before opening, so the dialog is laid out for it from the start.
        atWindow(window);
        for (const QString& course : kCourses) {
            for (const qint64 trial : {0, 1}) {
                const std::string at = std::to_string(window.width()) + "x" + std::to_string(window.height()) + " " +
                                       course.toStdString() + (trial ? " trial" : "");
                QList<ScheduleRowsController::Enrolment> list{enrolment(5014, trial), enrolment(5015, trial)};
                list[0]->name = course;
                stack().showMultipleScheduleClassesDialog(nullptr, list, area, QStringLiteral("张雨涵、刘浩然"),
                                                          [](bool, const QString&) {});
                waitIdle("memberScheduleFilter");
                settle();
                expectWhole(shown<MultipleScheduleClassesDialog>(), course, at);
                if (window == QSize(1920, 1080) && trial == 0 && course == kCourses[0])
                    screenshot::save(root.get(), QStringLiteral("schedule_classes_batch_course_line"));
                // Closes this round's dialog, so that the next lookup by type finds the new one.
                stack().dismissAllMemberDialog();
                settle();
            }
        }
    }
}

TEST_F(CourseLineTest, TheSingleDialogShowsAWholeCourseNameThatFitsAtEveryWindowSize) {
    for (const QSize window : kWindows) {
        atWindow(window);
        const std::string at = std::to_string(window.width()) + "x" + std::to_string(window.height());
        // The single dialog is checked with the badge present, the tighter case for the name, and
        // with the one name that contains a blank.
        auto course = enrolment(5002, 1);
        course->name = kCourses[0];
        CommonMemberDetailShow::toScheduleClasses(area, course, boardMember(), {}, {});
        waitIdle();
        settle();
        expectWhole(shown<ScheduleClassesDialog>(), kCourses[0], at);
        stack().dismissAllMemberDialog();
        settle();
    }
}

// An open dialog follows a change of the window size, and its line with it.
TEST_F(CourseLineTest, AnOpenBatchDialogKeepsTheWholeNameWhenTheWindowChanges) {
    stack().setContext(area);
    QList<ScheduleRowsController::Enrolment> list{enrolment(5014), enrolment(5015)};
    list[0]->name = kCourses[0];
    stack().showMultipleScheduleClassesDialog(nullptr, list, area, QStringLiteral("张雨涵、刘浩然"), [](bool, const QString&) {});
    waitIdle("memberScheduleFilter");
    settle();
    // The dialog is opened once, before the loop, so each pass tests laying out an open dialog
    // again. The panel is looked up anew after every resize rather than kept in a pointer.
    for (const QSize window : kWindows) {
        atWindow(window);
        expectWhole(shown<MultipleScheduleClassesDialog>(), kCourses[0],
                    std::to_string(window.width()) + "x" + std::to_string(window.height()));
    }
}

}  // namespace
