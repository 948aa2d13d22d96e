/*
 * Drives the two word-plan dialogs, scheduling and editing, through taps and a scripted service
 * double. A test opens a dialog over the shared area, waits for its load, changes chips, menus or
 * the end date, then confirms or leaves. It then checks the request that went out, the toast, and
 * whether the dialog stayed or gave way to the member panel on its word tab. The counters for the
 * caller's back and scrim callbacks show whether control left the flow. Waiting for the named
 * request to go idle must come before reading the dialog, as its contents arrive with the reply.
 */
#include "common/widget/button_submit.h"
#include "common/widget/tap_area.h"
#include "support/shown_text.h"
#include "pages/members/dialog/member_info_dialog.h"
#include "pages/members/dialog/schedule_classes_word/edit_schedule_classes_word_dialog.h"
#include "pages/members/dialog/schedule_classes_word/schedule_classes_word_dialog.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_chip.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_chip_wrap.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_summary.h"
#include "common/widget/calendar_month_view.h"
#include "common/widget/calendar_select_pop.h"
#include "pages/members/provider/common_member_detail_show.h"
#include "pages/members/provider/member_dialog_manager.h"
#include "pages/members/provider/member_result_toast.h"
#include "common/widget/members_select_menu_list.h"
#include "common/widget/members_select_pop.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_count.h"
#include "pages/members/dialog/dialog_fixture.h"
#include "support/screenshot.h"
#include "word_plan_fixture.h"

#include <QLabel>

namespace {

using namespace word_plan_fixture;
using model::members::Members;

CommonMemberDetailShow::Member boardMember() {
    auto member = std::make_shared<Members>();
    member->id = 1001;
    member->name = QStringLiteral("李思源");
    return member;
}

// Gives a day that is today or later and lies in the current month, so the calendar shows it
// without paging and allows it on whatever date the tests run.
QDate lastDayOfThisMonth() {
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), today.daysInMonth());
}

// Opens either dialog the way the word tab does and offers readers for chips and labels. Both
// openers pass callbacks that only count, so a test can tell a return to the panel from a return
// to the caller.
class WordPlanDialogsTest : public DialogFlowTest {
protected:
    // Waits for the filter reply before looking the dialog up, since stages, versions and
    // textbooks come with it. The result is null when no such dialog is showing, so callers assert
    // it first.
    ScheduleClassesWordDialog* openSchedule() {
        CommonMemberDetailShow::toScheduleClassesWord(area, order(), boardMember(), [this] { ++backs; },
                                                      [this] { ++scrims; });
        waitIdle("memberWordPlanFilter");
        return shown<ScheduleClassesWordDialog>();
    }
    EditScheduleClassesWordDialog* openEdit() {
        CommonMemberDetailShow::toEditScheduleClassesWord(area, package(), boardMember(), [this] { ++backs; },
                                                          [this] { ++scrims; });
        waitIdle("memberWordPlanGet");
        return shown<EditScheduleClassesWordDialog>();
    }
    // Opens the field by a tap, then taps the middle of the day's cell. The field must be closed
    // beforehand, and an assertion failing here ends this helper but not the calling test.
    void pickDay(CalendarSelectPop* field, QDate day) {
        tapOn(field);
        CalendarMonthView* calendar = field->calendar();
        ASSERT_NE(calendar, nullptr);
        const QRect cell = calendar->dayRect(day);
        ASSERT_FALSE(cell.isEmpty());
        tapAt(calendar, cell.center());
    }
    // Lists the chip texts in display order; with onOnly set, chips that are off are left out.
    static QStringList chipTexts(WordPlanChipWrap* wrap, bool onOnly = false) {
        QStringList out;
        for (WordPlanChip* chip : wrap->chips())
            if (!onOnly || chip->isOn()) out.append(chip->text());
        return out;
    }

    // The form's labels, top to bottom, as written (their leading blanks line the colons up).
    static QStringList formLabels(QWidget* dialog) {
        QStringList out;
        // The labels come in the order of the object tree, so the expected lists in the tests
        // depend on the rows being built from top to bottom.
        for (QLabel* label : dialog->findChildren<QLabel*>(QStringLiteral("formLabel"))) {
            EXPECT_TRUE(label->alignment() & Qt::AlignRight) << label->text().toStdString();
            out.append(label->text());
        }
        return out;
    }

};

// Names that look like markup must reach the screen as plain characters. The tooltip is checked
// separately because Qt would otherwise render such text as rich text there.
TEST(WordPlanChipTest, ATextbookNameShowsAsItIsStoredAlsoInItsToolTip) {
    for (const QString& text : kMarkupLikeTexts) {
        WordPlanChip chip(design::W{120});
        chip.setLook(text, false);
        EXPECT_EQ(chip.text(), text);
        EXPECT_EQ(shownToolTip(&chip), text);
    }
}

TEST_F(WordPlanDialogsTest, SchedulingAPlanByHandSendsItToastsAndReturnsToTheWordTab) {
    ScheduleClassesWordDialog* dialog = openSchedule();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->barTitle()->text(), QStringLiteral("排课  李思源"));
    EXPECT_EQ(dialog->width(), su::wi(670));
    EXPECT_EQ(shownToolTip(dialog->findChild<QLabel*>(QStringLiteral("orderPeriod"))),
              QStringLiteral("2024-12-15 至 2025-12-14"));
    // The default order has trial 0, so no trial tag is built; the panel test opens an order with
    // trial 1 and finds the tag.
    EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("trialTag")), nullptr);
    // Start and end both begin as today with seven weekdays on, which makes one study day, and no
    // textbook is chosen yet, hence 0 words.
    EXPECT_EQ(dialog->summary()->text(), QStringLiteral("共0词,需要学习1次,每次学习0词"));
    EXPECT_EQ(dialog->stageSelect()->shownText(), QStringLiteral("小学"));
    EXPECT_EQ(dialog->versionSelect()->shownText(), QStringLiteral("小学核心词汇"));
    EXPECT_EQ(chipTexts(dialog->weekdayChips(), true), WordPlanCount::kWeekdayNames);
    EXPECT_EQ(formLabels(dialog),
              (QStringList{QStringLiteral("               学段："), QStringLiteral("        课包版本："),
                           QStringLiteral("        添加教材："), QStringLiteral("计划上课时间："),
                           QStringLiteral("每周学习天数：")}));

    // A new stage brings its own versions and selects one of them without another tap. Both menus
    // are then set back so that the textbooks below belong to the first stage and version.
    pickRow(dialog->stageSelect(), 1);
    EXPECT_EQ(dialog->stageSelect()->shownText(), QStringLiteral("初中"));
    EXPECT_EQ(dialog->versionSelect()->shownText(), QStringLiteral("新概念英语一册"));
    pickRow(dialog->stageSelect(), 0);
    pickRow(dialog->versionSelect(), 0);
    EXPECT_EQ(chipTexts(dialog->textbookChips()).size(), 5);
    tapOn(dialog->textbookChips()->chips()[0]);
    tapOn(dialog->textbookChips()->chips()[1]);
    EXPECT_EQ(chipTexts(dialog->textbookChips(), true),
              (QStringList{QStringLiteral("人教版三年级上册"), QStringLiteral("人教版三年级下册")}));
    // The first textbook has 300 words and the second adds 200; with a single study day the whole
    // 500 falls on it.
    EXPECT_EQ(dialog->summary()->text(), QStringLiteral("共500词,需要学习1次,每次学习500词"));
    tapOn(dialog->weekdayChips()->chips()[6]);  // 周日 off
    const QDate end = lastDayOfThisMonth();
    pickDay(dialog->endField(), end);
    EXPECT_FALSE(dialog->endField()->isOpen());
    EXPECT_EQ(dialog->endField()->shownText(), WordPlanCount::obtainDateText(end));
    const QDate today = QDate::currentDate();
    // The expected count depends on the day the test runs, so it is worked out with the same
    // functions the count tests cover. The last flag is false for the Sunday just switched off.
    const int days = WordPlanCount::studyDays(today, end, {true, true, true, true, true, true, false});
    EXPECT_EQ(dialog->summary()->text(), QStringLiteral("共500词,需要学习%1次,每次学习%2词")
                                             .arg(days)
                                             .arg(WordPlanCount::wordsPerStudyDay(500, days)));
    screenshot::save(root.get(), QStringLiteral("schedule_classes_word_dialog"));

    tapOn(dialog->confirmButton());
    waitIdle("memberWordPlanAdd");
    ASSERT_EQ(sent("memberWordPlanAdd"), 1);
    // The request is compared as dumped text, so key order and value types count too. The package
    // id and both lists travel as strings, and week_days starts with Sunday, which is why its
    // first entry is the 0.
    const DJson expected{{"order_id", 6001},
                         {"package_id", "301"},
                         {"cids", "[12,15]"},
                         {"week_days", "[0,1,1,1,1,1,1]"},
                         {"begin_date", dayText(today).toStdString()},
                         {"end_date", dayText(end).toStdString()}};
    EXPECT_EQ(service->requestsFor("memberWordPlanAdd").last().param.dump(), expected.dump());
    // Success closes the dialog, shows the result toast and reopens the member panel, in which tab
    // 2 is the word tab.
    EXPECT_EQ(shown<ScheduleClassesWordDialog>(), nullptr);
    EXPECT_EQ(resultTexts(), QStringList{QStringLiteral("排课成功")});
    EXPECT_TRUE(results().first()->isSuccess());

    MemberInfoDialog* panel = waitForPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->shownTab(), 2);
    // Finishing a plan stays inside the flow: the caller's callbacks must not run when the panel
    // comes back.
    EXPECT_EQ(backs, 0);
    EXPECT_EQ(scrims, 0);
}

// Walks through the refusals in the order the form checks them: textbook, weekdays, then the
// service's own answer. After each one the same dialog must still be there with its choices.
TEST_F(WordPlanDialogsTest, FormFaultsAndRefusalsShowOverTheDialogWhichStays) {
    ScheduleClassesWordDialog* dialog = openSchedule();
    ASSERT_TRUE(dialog);
    // The page that set the default area is gone; the dialog's own area still shows the toast.
    stack().setContext(nullptr);
    tapOn(dialog->confirmButton());
    EXPECT_EQ(resultTexts(), QStringList{QStringLiteral("请选择教材")});
    EXPECT_FALSE(results().first()->isSuccess());
    EXPECT_EQ(sent("memberWordPlanAdd"), 0);
    // The toast takes taps while it shows, so its full duration plus a 100 ms margin must pass
    // before the next chip can be reached.
    QTest::qWait(int(MemberDialogManager::kResultToastDuration.count()) + 100);

    tapOn(dialog->textbookChips()->chips()[0]);
    // The seven weekdays start switched on, so one tap on each leaves none.
    for (WordPlanChip* chip : dialog->weekdayChips()->chips()) tapOn(chip);
    // 300 words over 0 study days reads as 0 words a day rather than dividing by zero.
    EXPECT_EQ(dialog->summary()->text(), QStringLiteral("共300词,需要学习0次,每次学习0词"));
    tapOn(dialog->confirmButton());
    EXPECT_EQ(resultTexts(), QStringList{QStringLiteral("请选择周学习天数")});
    QTest::qWait(int(MemberDialogManager::kResultToastDuration.count()) + 100);

    tapOn(dialog->weekdayChips()->chips()[5]);  // only 周六
    // The form is now complete, so this confirm does reach the service, and the service's own
    // message becomes the toast text.
    service->script("memberWordPlanAdd", withEntry({{"errno", 3}, {"errMsg", "该订单已排课"}}));
    tapOn(dialog->confirmButton());
    waitIdle("memberWordPlanAdd");
    EXPECT_EQ(resultTexts(), QStringList{QStringLiteral("该订单已排课")});
    EXPECT_EQ(shown<ScheduleClassesWordDialog>(), dialog);
    EXPECT_EQ(chipTexts(dialog->textbookChips(), true), QStringList{QStringLiteral("人教版三年级上册")});
    QTest::qWait(int(MemberDialogManager::kResultToastDuration.count()) + 100);
    EXPECT_EQ(shown<ScheduleClassesWordDialog>(), dialog);
    // Reopening the panel would load the member, so a count of 0 shows that the flow never went
    // back to it.
    EXPECT_EQ(sent("memberGet"), 0);
}

// Leaves one dialog by its arrow and the other by a tap beside it. Both ways lead to the panel,
// not to the caller.
TEST_F(WordPlanDialogsTest, BackAndScrimBringThePanelBackOnTheWordTab) {
    ScheduleClassesWordDialog* dialog = openSchedule();
    ASSERT_TRUE(dialog);
    tapOn(dialog->backArrow());
    MemberInfoDialog* panel = waitForPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->shownTab(), 2);

    ASSERT_TRUE(openEdit());
    // Opening the editing dialog takes the panel away; the two are not stacked.
    EXPECT_EQ(shown<MemberInfoDialog>(), nullptr);
    // This point lies near the left edge of the area, outside the dialog, so the tap lands on the
    // scrim.
    tapAt(area, QPoint(40, 400));
    panel = waitForPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->shownTab(), 2);
    EXPECT_EQ(backs, 0);
    EXPECT_EQ(scrims, 0);
}

// Calls the panel's two word actions directly, as its word tab would, and follows both round trips
// back to the panel.
TEST_F(WordPlanDialogsTest, TheInformationPanelHandsItsWordActionsToTheFlow) {
    CommonMemberDetailShow::showMemberDetailsDialog(boardMember(), area, [this] { ++backs; }, [this] { ++scrims; });
    waitIdle("memberGet");
    MemberInfoDialog* panel = shown<MemberInfoDialog>();
    ASSERT_TRUE(panel);
    // Both actions are std::function objects, and calling an empty one throws, so they are
    // asserted before use.
    ASSERT_TRUE(panel->onScheduleWord());
    ASSERT_TRUE(panel->onEditScheduleWord());
    panel->onEditScheduleWord()(package(), panel->member());
    waitIdle("memberWordPlanGet");
    EditScheduleClassesWordDialog* edit = shown<EditScheduleClassesWordDialog>();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->barTitle()->text(), QStringLiteral("修改排课  李思源"));
    tapOn(edit->backArrow());
    panel = waitForPanel();
    ASSERT_TRUE(panel);
    panel->onScheduleWord()(order(6001, 1), panel->member());
    waitIdle("memberWordPlanFilter");
    ScheduleClassesWordDialog* schedule = shown<ScheduleClassesWordDialog>();
    ASSERT_TRUE(schedule);
    EXPECT_TRUE(schedule->findChild<QWidget*>(QStringLiteral("trialTag")));
    // Leaving the reopened panel still reaches the caller.
    tapOn(schedule->backArrow());
    panel = waitForPanel();
    ASSERT_TRUE(panel);
    tapOn(panel->backArrow());
    // The callback given to the first panel has survived two dialogs and two reopened panels.
    EXPECT_EQ(backs, 1);
}

// Follows one edit from load to saved plan. The plan runs from 15 December 2024 to 14 June 2025,
// which is 182 days or exactly 26 weeks, so each weekday that is on adds 26 study days.
TEST_F(WordPlanDialogsTest, EditingAPlanAddsATextbookDropsAWeekdayAndReturnsToTheWordTab) {
    EditScheduleClassesWordDialog* dialog = openEdit();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->barTitle()->text(), QStringLiteral("修改排课  李思源"));
    EXPECT_EQ(formLabels(dialog),
              (QStringList{QStringLiteral("                学段："), QStringLiteral("        课包版本："),
                           QStringLiteral("        已选教材："), QStringLiteral("        添加教材："),
                           QStringLiteral("计划上课时间："), QStringLiteral("每周学习天数：")}));
    EXPECT_EQ(dialog->stageText()->text(), QStringLiteral("小学"));
    EXPECT_EQ(dialog->versionText()->text(), QStringLiteral("小学核心词汇"));
    EXPECT_EQ(dialog->chosenTextbooksText()->text(), QStringLiteral("人教版三年级上册,人教版三年级下册"));
    EXPECT_EQ(dialog->startText()->text(), QStringLiteral("2024-12-15"));
    EXPECT_EQ(dialog->endField()->shownText(), QStringLiteral("2025-06-14  周六"));
    EXPECT_EQ(chipTexts(dialog->weekdayChips(), true),
              (QStringList{QStringLiteral("周一"), QStringLiteral("周三"), QStringLiteral("周五")}));
    // Three weekdays make 3 x 26 = 78 days, and 1200 / 78 = 15.4 gives 15.
    EXPECT_EQ(dialog->summary()->text(), QStringLiteral("共1200词,需要学习78次,每次学习15词"));

    tapOn(dialog->textbookChips()->chips()[1]);  // 人教版四年级下册, 260 words
    // A newly added textbook counts on top of the plan's own words: 1200 + 260 = 1460, and 1460 /
    // 78 = 18.7 gives 19.
    EXPECT_EQ(dialog->summary()->text(), QStringLiteral("共1460词,需要学习78次,每次学习19词"));
    tapOn(dialog->weekdayChips()->chips()[4]);   // 周五 off
    // Two weekdays leave 2 x 26 = 52 days, and 1460 / 52 = 28.1 gives 28.
    EXPECT_EQ(dialog->summary()->text(), QStringLiteral("共1460词,需要学习52次,每次学习28词"));
    // The plan ended long ago: the calendar opens on this month.
    tapOn(dialog->endField());
    CalendarMonthView* calendar = dialog->endField()->calendar();
    ASSERT_TRUE(calendar);
    const QDate today = QDate::currentDate();
    EXPECT_TRUE(calendar->shownDays().contains(today));
    // Days before today cannot be picked, although the plan's present end lies in the past.
    EXPECT_FALSE(calendar->isAllowed(today.addDays(-1)));
    const QDate end = lastDayOfThisMonth();
    // The calendar is already open, so the day is tapped directly; pickDay would tap the field
    // again first.
    tapAt(calendar, calendar->dayRect(end).center());
    EXPECT_EQ(dialog->endField()->shownText(), WordPlanCount::obtainDateText(end));
    screenshot::save(root.get(), QStringLiteral("edit_schedule_classes_word_dialog"));

    tapOn(dialog->confirmButton());
    waitIdle("memberWordPlanUpdate");
    ASSERT_EQ(sent("memberWordPlanUpdate"), 1);
    // An update names the added textbook alone, not the two the plan already has, and leaves out
    // the start date, which this dialog shows as plain text. Monday and Wednesday sit at places 1
    // and 3 of the Sunday-first list.
    const DJson expected{{"id", 8101}, {"cids", "[17]"}, {"week_days", "[0,1,0,1,0,0,0]"},
                         {"end_date", dayText(end).toStdString()}};
    EXPECT_EQ(service->requestsFor("memberWordPlanUpdate").last().param.dump(), expected.dump());
    EXPECT_EQ(shown<EditScheduleClassesWordDialog>(), nullptr);
    EXPECT_EQ(resultTexts(), QStringList{QStringLiteral("修改学习计划成功")});
    MemberInfoDialog* panel = waitForPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->shownTab(), 2);

    // The change is the plan's from now on.
    dialog = openEdit();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->chosenTextbooksText()->text(),
              QStringLiteral("人教版三年级上册,人教版三年级下册,人教版四年级下册"));
    EXPECT_EQ(chipTexts(dialog->weekdayChips(), true), (QStringList{QStringLiteral("周一"), QStringLiteral("周三")}));
}

// A refused update differs from a refused scheduling: a fixed error text appears in place of the
// service's message, and it comes as an ordinary toast, so the list of result toasts stays empty.
TEST_F(WordPlanDialogsTest, ARefusedUpdateSaysSoInTheErrorLookAndKeepsTheDialog) {
    EditScheduleClassesWordDialog* dialog = openEdit();
    ASSERT_TRUE(dialog);
    tapOn(dialog->textbookChips()->chips()[2]);
    // The scripted reply serves one request; the second confirm below gets the double's normal
    // answer.
    service->script("memberWordPlanUpdate", withEntry({{"errno", 2}, {"errMsg", "计划已结束"}}));
    tapOn(dialog->confirmButton());
    waitIdle("memberWordPlanUpdate");
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("修改失败")});
    EXPECT_EQ(toastKinds(), QList<CustomToast::Kind>{CustomToast::Kind::error});
    EXPECT_TRUE(resultTexts().isEmpty());
    EXPECT_EQ(shown<EditScheduleClassesWordDialog>(), dialog);
    // The added textbook is still on, which is what lets a second confirm repeat the change.
    EXPECT_EQ(chipTexts(dialog->textbookChips(), true), QStringList{QStringLiteral("人教版五年级上册")});
    dismissToasts();

    // Confirming again sends the same change.
    tapOn(dialog->confirmButton());
    waitIdle("memberWordPlanUpdate");
    EXPECT_EQ(sent("memberWordPlanUpdate"), 2);
    EXPECT_EQ(resultTexts(), QStringList{QStringLiteral("修改学习计划成功")});
}

// With no plan loaded there is nothing to change, so confirming neither sends nor complains.
TEST_F(WordPlanDialogsTest, AFailedLoadShowsNoWeekdaysAndConfirmStaysSilent) {
    service->script("memberWordPlanGet", withEntry({{"errno", 1}, {"errMsg", "学习计划不存在"}}));
    EditScheduleClassesWordDialog* dialog = openEdit();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->weekdayChips()->chips().isEmpty());
    EXPECT_TRUE(dialog->stageText()->text().isEmpty());
    // The end field falls back to today, yet without weekdays the period holds no study day.
    EXPECT_EQ(dialog->summary()->text(), QStringLiteral("共0词,需要学习0次,每次学习0词"));
    EXPECT_EQ(dialog->endField()->shownText(), WordPlanCount::obtainDateText(QDate::currentDate()));
    tapOn(dialog->confirmButton());
    EXPECT_EQ(sent("memberWordPlanUpdate"), 0);
    EXPECT_TRUE(toastTexts().isEmpty());
}

// Here the plan loads but its end date is empty. The field then stays blank instead of falling
// back to today, and confirming asks for a date before anything is sent.
TEST_F(WordPlanDialogsTest, APlanWithoutAReadableEndAsksForOneBeforeSending) {
    service->script("memberWordPlanGet", withEntry(planReply(DJson::parse("[0,1,0,1,0,1,0]"), DJson::array(), "")));
    EditScheduleClassesWordDialog* dialog = openEdit();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->endField()->shownText(), QStringLiteral("  "));
    tapOn(dialog->confirmButton());
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("请选择结束时间")});
    EXPECT_EQ(toastKinds(), QList<CustomToast::Kind>{CustomToast::Kind::error});
    EXPECT_EQ(sent("memberWordPlanUpdate"), 0);
    // The toast has to go first, or the taps on the field would not reach it.
    dismissToasts();
    pickDay(dialog->endField(), lastDayOfThisMonth());
    tapOn(dialog->confirmButton());
    waitIdle("memberWordPlanUpdate");
    ASSERT_EQ(sent("memberWordPlanUpdate"), 1);
    // Reads just the end date; the missing-key default is an empty string, so an absent entry
    // fails the comparison instead of throwing.
    EXPECT_EQ(service->requestsFor("memberWordPlanUpdate").last().param.value("end_date", std::string()),
              dayText(lastDayOfThisMonth()).toStdString());
}

// Controllers are looked up in the registry by type, so two dialogs of one kind compete for the
// same place. The test holds that a closing dialog takes away its own controller and not its
// successor's.
TEST_F(WordPlanDialogsTest, EachDialogHoldsItsOwnControllerOnlyWhileItIsOpen) {
    ScheduleClassesWordDialog* first = openSchedule();
    ASSERT_TRUE(first);
    ScheduleClassesWordController* firstController = first->controller();
    EXPECT_EQ(registry().find<ScheduleClassesWordController>(), firstController);

    // Opened again at once: the new dialog starts from a fresh controller,
    // and the old one's going does not take it away.
    ScheduleClassesWordDialog* second = openSchedule();
    ASSERT_TRUE(second);
    ASSERT_NE(second, first);
    ScheduleClassesWordController* secondController = second->controller();
    // Lets the replaced dialog finish going away; the lookup is meaningful only after its cleanup
    // has run.
    settle();
    EXPECT_EQ(registry().find<ScheduleClassesWordController>(), secondController);
    tapOn(second->textbookChips()->chips()[0]);
    // 300 words, not 500 or 0, show that the second dialog works from its own fresh state and
    // reacts to taps.
    EXPECT_EQ(second->summary()->text(), QStringLiteral("共300词,需要学习1次,每次学习300词"));

    // Opening the other kind of dialog closes this one, so its controller goes while the editing
    // one is registered.
    ASSERT_TRUE(openEdit());
    settle();
    EXPECT_FALSE(registry().isRegistered<ScheduleClassesWordController>());
    EXPECT_TRUE(registry().isRegistered<EditScheduleClassesWordController>());
    stack().dismissAllMemberDialog();
    settle();
    EXPECT_FALSE(registry().isRegistered<EditScheduleClassesWordController>());
}

// Closes the dialog while its save is still on the way. The outcome must still be told, but a late
// reply must not bring the panel back over whatever the user has moved on to.
TEST_F(WordPlanDialogsTest, AReplyAfterTheDialogClosedOpensNothingAndTellsItsOutcome) {
    ScheduleClassesWordDialog* dialog = openSchedule();
    ASSERT_TRUE(dialog);
    tapOn(dialog->textbookChips()->chips()[0]);
    ServiceDouble::Scripted slow = withEntry(DJson::parse(R"({"data": true})"));
    // The 300 ms delay keeps the reply outstanding while the stack is dismissed just after the
    // tap.
    slow.delayMs = 300;
    service->script("memberWordPlanAdd", slow);
    tapOn(dialog->confirmButton());
    stack().dismissAllMemberDialog();
    settle();
    // The first settle clears the dialog away; this then waits for the reply, and the second
    // settle lets its effects show.
    waitIdle("memberWordPlanAdd");
    settle();
    // Its own toast tells the save; nothing of the flow opens.
    EXPECT_EQ(resultTexts(), QStringList{QStringLiteral("排课成功")});
    EXPECT_EQ(sent("memberGet"), 0);
}

}  // namespace
