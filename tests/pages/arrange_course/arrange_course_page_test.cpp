// The arrange-course page as a user meets it: filters, ticks, the batch
// button, the page bar, and what reaches the service double.

#include "arrange_course_fixture.h"

#include "common/widget/button_submit.h"
#include "common/widget/custom_checkbox.h"
#include "common/widget/overlay_layer.h"
#include "common/widget/pagination.h"
#include "common/widget/pagination_button.h"
#include "common/widget/tap_area.h"
#include "common/widget/underline_text.h"
#include "pages/arrange_course/arrange_course_bottom_bar.h"
#include "pages/arrange_course/arrange_course_header.h"
#include "pages/members/provider/common_member_detail_show.h"
#include "pages/arrange_course/arrange_course_page.h"
#include "pages/arrange_course/arrange_course_row.h"
#include "pages/arrange_course/provider/arrange_course_filter_pop.h"
#include "pages/home/home_page_table.h"
#include "pages/members/dialog/dt_join_class/dt_join_class_dialog.h"
#include "pages/members/dialog/information/applied_classes_double_teacher/applied_class_dt_page.h"
#include "pages/members/dialog/member_info_dialog.h"
#include "pages/members/members_controller.h"
#include "pages/members/dialog/multiple_schedule_classes/multiple_schedule_classes_dialog.h"
#include "pages/members/dialog/schedule_classes/schedule_classes_dialog.h"
#include "pages/members/dialog/schedule_classes/schedule_lesson_row.h"
#include "common/widget/left_and_right_select_pop.h"
#include "pages/members/provider/member_dialog_manager.h"
#include "pages/members/provider/member_result_toast.h"
#include "common/widget/table/members_filter_pop.h"
#include "common/widget/table/order_header_cell.h"
#include "common/widget/table/members_cell_text.h"
#include "common/widget/members_select_menu_list.h"
#include "support/screenshot.h"
#include "common/widget/border_line_button.h"
#include "common/widget/input_text_field.h"
#include "common/widget/radio_select.h"
#include "pages/members/dialog/add_member_dialog.h"
#include "pages/members/dialog/apply_classes_dialog/apply_classes_dialog.h"
#include "pages/members/dialog/apply_classes_dialog/validity_date_field.h"
#include "pages/members/dialog/information/applied_classes_word/applied_classes_word_page.h"
#include "pages/members/dialog/information/applied_classes_word/widget/add_train_dialog.h"
#include "pages/members/dialog/information/applied_classes_word/widget/train_widget.h"
#include "pages/members/dialog/information/applied_classes_word/word_enrolment_card.h"
#include "pages/members/dialog/information/pay_records/pay_record_card.h"
#include "pages/members/dialog/information/pay_records/pay_records_page.h"
#include "pages/members/dialog/refund_dialog.h"
#include "pages/members/dialog/schedule_classes_word/schedule_classes_word_dialog.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_chip.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_chip_wrap.h"
#include "common/widget/calendar_month_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace {
using namespace ArrangeCourseStyle;

// Shows the page over the service double and drives it by taps. Opening the page makes list
// request 1, so a test's first reload is waited for with waitLists(2). Expected rows and texts
// come from the double's own data unless a test scripts a reply.
class ArrangeCoursePageTest : public ArrangeCourseTest {
protected:
    // registered() is not called here: building the page registers the controller, and waitIdle
    // lets its start-up loads finish before a test looks at the rows.
    void SetUp() override {
        ArrangeCourseTest::SetUp();
        page = showPage(HomePages::buildAs<ArrangeCoursePage>(HomePages::kArrangeCourseMenuId, pageArea()));
        waitIdle();
    }
    void TearDown() override {
        // Some flows go on when their toast ends, so a toast left by the test is waited out while
        // the page still exists; 100 ms is the margin.
        QTest::qWait(int(MemberDialogManager::kResultToastDuration.count()) + 100);
        // Deleting null does nothing, so a test may delete the page itself as long as it sets the
        // pointer to null.
        delete page;
        settle();
        ArrangeCourseTest::TearDown();
    }
    // Gives null if the id is not on the page being shown. Look a row up again after a reload or a
    // change of screen units instead of keeping the pointer, since rows are built anew.
    ArrangeCourseRow* rowOf(qint64 id) const {
        for (ArrangeCourseRow* row : page->rows())
            if (row->item()->id == id) return row;
        return nullptr;
    }
    void pickIn(MembersSelectMenuList* list, int row) {
        ASSERT_TRUE(list);
        // Scrolls the row to about the middle of the view before tapping. With rows 40 high and a
        // view of 200, row 9 gives 360 - 100 = 260; for the first rows the result would be
        // negative and is held at 0.
        list->verticalScrollBar()->setValue(qMax(0, row * list->rowHeight() - list->viewport()->height() / 2));
        // The rectangle is asked for after the scrolling, because the tap needs the row's place in
        // the viewport as it is now.
        tapAt(list->viewport(), list->rowRect(row).center());
    }
    // A title filter: open it and pick an entry.
    void choose(int filter, int row) {
        ArrangeCourseFilterPop* pop = page->titleFilters().at(filter);
        // The wait comes before the tap, so that the tap falls outside the field's reopen guard.
        QTest::qWait(ArrangeCourseFilterPop::kReopenGuardMs);
        tapOn(pop);
        // The list is fetched after the tap because menuList() gives null while the menu is
        // closed.
        pickIn(pop->menuList(), row);
    }
    // An entry can still be listed after it was marked as removed, so such entries are left out
    // and only toasts still in force are returned.
    QStringList resultToasts() const {
        QStringList out;
        for (OverlayEntryWidget* entry : OverlayLayer::of(root.get())->entries())
            if (auto* t = entry->findChild<MemberResultToast*>(); t && !entry->isRemoved()) out.append(t->text());
        return out;
    }
    // The header box is brought in line with the rows some time after a filter choice, not at
    // once. This waits until that has happened, with 100 ms to spare.
    void waitSync() { QTest::qWait(ArrangeCoursePage::kSelectAllSyncMs + 100); }
    // The member's panel opened on one of its tabs, as a row's tap opens it
    // and the tab bar moves it.
    MemberInfoDialog* openOnTab(qint64 memberId, int tab) {
        // EXPECT does not stop the test, so the result can be null if the panel did not open in 5
        // seconds; callers check it.
        page->showMemberDetailsDialog(memberId, tab);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown<MemberInfoDialog>() != nullptr; }, 5000));
        waitIdle();
        settle();
        return shown<MemberInfoDialog>();
    }

    // Owned by the fixture and deleted in TearDown.
    ArrangeCoursePage* page = nullptr;
};

TEST_F(ArrangeCoursePageTest, RowsShowTheirEnrolments) {
    ASSERT_EQ(page->rows().size(), 10);
    EXPECT_TRUE(page->showsHeaderLine());
    // An enrolment still to be scheduled shows dashes in place of its two counts, while the
    // scheduled 5016 shows 12 and 9.
    ArrangeCourseRow* trial = rowOf(5014);
    ASSERT_TRUE(trial);
    EXPECT_EQ(trial->cellText(kMember), QStringLiteral("张雨涵"));
    EXPECT_EQ(trial->cellText(kState), QStringLiteral("待排课"));
    EXPECT_EQ(trial->stateColor(), QColor::fromRgba(kToScheduleColor));
    EXPECT_EQ(trial->cellText(kScheduled), QStringLiteral("--"));
    EXPECT_EQ(trial->cellText(kSigned), QStringLiteral("--"));
    ASSERT_TRUE(trial->trialTag());
    EXPECT_TRUE(trial->trialTag()->isVisible());
    ArrangeCourseRow* done = rowOf(5016);
    EXPECT_EQ(done->cellText(kState), QStringLiteral("已排课"));
    EXPECT_EQ(done->stateColor(), QColor::fromRgba(kTextColor));
    EXPECT_EQ(done->cellText(kScheduled), QStringLiteral("12"));
    EXPECT_EQ(done->cellText(kSigned), QStringLiteral("9"));
    // A regular enrolment has no trial tag at all, not one that is merely hidden.
    EXPECT_EQ(done->trialTag(), nullptr);
    EXPECT_EQ(page->bottomBar()->countText(), QStringLiteral(" 0 个"));
    EXPECT_EQ(page->bottomBar()->batchText(), QStringLiteral("批量排课"));
    EXPECT_FALSE(page->bottomBar()->batchEnabled());
    // The bar tells the total of the whole result, 28, not the ten rows on this page.
    EXPECT_EQ(page->bottomBar()->pagination()->countText(), QStringLiteral("共28条"));
    EXPECT_TRUE(page->bottomBar()->pagination()->isVisible());
}

TEST_F(ArrangeCoursePageTest, ATitleFilterPicksClearsAndResyncsTheHeaderBox) {
    ArrangeCourseFilterPop* grade = page->titleFilters().at(1);
    EXPECT_EQ(grade->shownText(), QStringLiteral("年级"));
    EXPECT_EQ(grade->status()(), FilterPopStatus::kIdle);
    // Every row ticked by hand: the header box stays as it was.
    for (ArrangeCourseRow* row : page->rows()) tapOn(row->checkBox());
    EXPECT_EQ(page->bottomBar()->countText(), QStringLiteral(" 10 个"));
    EXPECT_FALSE(page->header()->selectAllBox()->isChecked());

    // Filter 1 is the grade, and its entry 4 is the fifth grade, sent as grade_id 7.
    choose(1, 4);
    EXPECT_EQ(grade->shownText(), QStringLiteral("初一"));
    EXPECT_EQ(grade->textColor(), QColor::fromRgba(ArrangeCourseFilterPop::kActiveText));
    EXPECT_EQ(grade->status()(), FilterPopStatus::kChosen);
    waitLists(2);
    EXPECT_EQ(lastParam("memberScheduleList").dump(), R"({"grade_id":7,"order":"DESC","schedule":0,"page":1})");
    // The filter's re-sync looks at the new rows, none ticked: the box stays off.
    waitSync();
    EXPECT_FALSE(page->header()->selectAllBox()->isChecked());

    // With a choice held a tap on the field opens nothing.
    QTest::qWait(ArrangeCourseFilterPop::kReopenGuardMs);
    tapOn(grade);
    EXPECT_FALSE(grade->menuList());
    // Ticks the whole page before the clear, so that a re-sync looking at the old rows would turn
    // the header box on and fail the check at the end.
    for (ArrangeCourseRow* row : page->rows()) tapOn(row->checkBox());
    // A tap on the icon clears the choice, where a tap on the field itself did nothing.
    tapOn(grade->icon());
    EXPECT_EQ(grade->shownText(), QStringLiteral("年级"));
    EXPECT_EQ(grade->textColor(), QColor::fromRgba(ArrangeCourseFilterPop::kIdleText));
    EXPECT_EQ(grade->status()(), FilterPopStatus::kIdle);
    waitLists(3);
    EXPECT_EQ(lastParam("memberScheduleList").dump(), R"({"order":"DESC","schedule":0,"page":1})");
    // The reload came back unticked before the re-sync fired.
    waitSync();
    EXPECT_FALSE(page->header()->selectAllBox()->isChecked());
}

TEST_F(ArrangeCoursePageTest, TheHeaderFiltersOrderAndSelectAll) {
    MembersFilterPop* state = page->header()->stateFilter();
    tapOn(state);
    // Entry 1 of the state menu is sent as schedule 2; entry 0 would be 1, and 0 stands for no
    // choice.
    pickIn(state->menuList(), 1);
    waitLists(2);
    EXPECT_EQ(state->shownText(), QStringLiteral("待排课"));
    EXPECT_EQ(lastParam("memberScheduleList").dump(), R"({"order":"DESC","schedule":2,"page":1})");
    MembersFilterPop* staff = page->header()->staffFilter();
    tapOn(staff);
    pickIn(staff->menuList(), 1);
    waitLists(3);
    EXPECT_EQ(staff->shownText(), QStringLiteral("陈晓东"));
    EXPECT_EQ(lastParam("memberScheduleList").dump(), R"({"staff_id":12,"order":"DESC","schedule":2,"page":1})");
    EXPECT_EQ(page->rows().size(), 6);
    // Let the re-sync after the staff choice run first, or it would overwrite the tick below.
    waitSync();

    tapOn(page->header()->selectAllBox());
    EXPECT_TRUE(page->header()->selectAllBox()->isChecked());
    EXPECT_EQ(page->bottomBar()->countText(), QStringLiteral(" 6 个"));
    // Six rows are ticked but they are not of one course, so the button gives that reason in place
    // of its name.
    EXPECT_EQ(page->bottomBar()->batchText(), QStringLiteral("请选择同一课程"));

    tapOn(page->header()->orderCell());
    waitLists(4);
    // The arrow is flipped for the ascending order, which the request shows as ASC.
    EXPECT_TRUE(page->header()->orderArrowFlipped());
    EXPECT_EQ(lastParam("memberScheduleList").dump(), R"({"staff_id":12,"order":"ASC","schedule":2,"page":1})");
    // An order change leaves the header box as it was.
    EXPECT_TRUE(page->header()->selectAllBox()->isChecked());
    // The reload brought new rows without ticks, so the count falls from 6 to 0 although the
    // header box is still on.
    EXPECT_EQ(page->bottomBar()->countText(), QStringLiteral(" 0 个"));
}

TEST_F(ArrangeCoursePageTest, ThePageBarLoadsAnotherPage) {
    Pagination* bar = page->bottomBar()->pagination();
    PaginationButton* third = nullptr;
    // The button is found by its label, so the test does not depend on where the bar places it.
    for (PaginationButton* b : bar->pageButtons())
        if (b->text() == QStringLiteral("3")) third = b;
    ASSERT_TRUE(third);
    tapOn(third);
    waitLists(2);
    EXPECT_EQ(lastParam("memberScheduleList").dump(), R"({"order":"DESC","schedule":0,"page":3})");
    // 28 rows at 10 a page leave 8 for page 3.
    EXPECT_EQ(page->rows().size(), 8);
}

TEST_F(ArrangeCoursePageTest, NoRowsHideThePageBarAndTheHeaderLine) {
    // The reply still gives one page in total, so the bar has to be hidden because there are no
    // rows and not because there are no pages.
    service->script("memberScheduleList", withEntry(DJson{{"data", {{"total", 0}, {"total_page", 1}, {"list", DJson::array()}}}}));
    page->controller()->loadData();
    waitLists(2);
    EXPECT_TRUE(page->rows().isEmpty());
    EXPECT_FALSE(page->showsHeaderLine());
    EXPECT_FALSE(page->bottomBar()->pagination()->isVisible());
}

TEST_F(ArrangeCoursePageTest, ATickOpensNothingAndARowOpensTheMember) {
    ArrangeCourseRow* row = rowOf(5011);
    tapOn(row->checkBox());
    // The check box keeps the tap to itself: the row under it does not open the member.
    EXPECT_EQ(sent("memberGet"), 0);
    EXPECT_TRUE(row->item()->isSelect);
    tapOn(rowOf(5011)->cell(kPayTime));
    waitIdle("memberGet");
    waitIdle("memberList");
    // The panel is opened by the member's id, 1002, and not by the enrolment's, 5011.
    EXPECT_EQ(lastParam("memberGet"), DJson({{"id", 1002}}));
    auto* info = shown<MemberInfoDialog>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->member()->name, QStringLiteral("张雨涵"));
    EXPECT_EQ(info->shownTab(), 0);
    // The test did not register the members controller itself; it is there because the panel was
    // opened.
    EXPECT_TRUE(registry().isRegistered<MembersController>());
}

TEST_F(ArrangeCoursePageTest, TwoOfOneCourseAreScheduledTogether) {
    tapOn(rowOf(5012)->checkBox());
    tapOn(rowOf(5011)->checkBox());
    EXPECT_EQ(page->bottomBar()->countText(), QStringLiteral(" 2 个"));
    ASSERT_TRUE(page->bottomBar()->batchEnabled());
    // Saved before the button is tapped, while both ticks and the enabled button can be seen.
    screenshot::save(root.get(), QStringLiteral("arrange_course_two_ticked"));
    tapOn(page->bottomBar()->batchButton());
    waitIdle("memberScheduleFilter");
    auto* dialog = shown<MultipleScheduleClassesDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->barTitle()->text(), QStringLiteral("批量排课  刘浩然、张雨涵"));
    tapOn(dialog->addButton());
    // The lesson row appears some time after the tap, so it is waited for before its field is
    // used.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->lessonRows().size() == 1; }, 5000));
    LeftAndRightSelectPop* begin = dialog->lessonRows()[0]->beginField();
    tapOn(begin);
    pickIn(begin->leftList(), 9);
    QTest::qWait(20);
    tapOn(dialog->confirmButton());
    waitIdle("memberScheduleAdd");
    ASSERT_EQ(sent("memberScheduleAdd"), 1);
    // The ids travel as text holding a list, not as a JSON array, so the comparison is with a
    // string.
    EXPECT_EQ(lastParam("memberScheduleAdd").value("ids", DJson()), "[5012,5011]");
    waitLists(2);
    EXPECT_EQ(shown<MultipleScheduleClassesDialog>(), nullptr);
    // The toast is still up after the reload. This flow fetches the list at once, unlike those
    // that go back to the member's panel, which wait for the toast to end.
    EXPECT_EQ(resultToasts(), QStringList{QStringLiteral("排课成功")});
    // The double remembers the schedule just added, so the new state is read from the reloaded
    // row.
    EXPECT_EQ(rowOf(5012)->cellText(kState), QStringLiteral("已排课"));
    EXPECT_EQ(page->bottomBar()->countText(), QStringLiteral(" 0 个"));
    EXPECT_EQ(page->bottomBar()->batchText(), QStringLiteral("批量排课"));
}

TEST_F(ArrangeCoursePageTest, AScheduledTickTurnsTheBatchButtonOff) {
    tapOn(rowOf(5011)->checkBox());
    tapOn(rowOf(5016)->checkBox());
    EXPECT_EQ(page->bottomBar()->batchText(), QStringLiteral("请选择未排课课程"));
    EXPECT_FALSE(page->bottomBar()->batchEnabled());
    // The tap on the disabled button must neither open the dialog nor ask for its filter data.
    tapOn(page->bottomBar()->batchButton());
    EXPECT_EQ(shown<MultipleScheduleClassesDialog>(), nullptr);
    EXPECT_EQ(sent("memberScheduleFilter"), 0);
}

TEST_F(ArrangeCoursePageTest, ARowsScheduleLinkOpensTheSingleDialog) {
    tapOn(rowOf(5002)->scheduleLink());
    waitIdle("memberScheduleGet");
    waitIdle("memberScheduleFilter");
    auto* dialog = shown<ScheduleClassesDialog>();
    ASSERT_TRUE(dialog);
    // The link opens the dialog directly: the member is not fetched, and the enrolment is asked
    // for by its own id, 5002.
    EXPECT_EQ(sent("memberGet"), 0);
    EXPECT_EQ(lastParam("memberScheduleGet"), DJson({{"id", 5002}}));
    EXPECT_TRUE(dialog->barTitle()->text().contains(QStringLiteral("李思源")));
    EXPECT_EQ(dialog->courseName()->text(), QStringLiteral("五年级数学思维体验课"));
    tapOn(dialog->backArrow());
    EXPECT_EQ(shown<ScheduleClassesDialog>(), nullptr);
    // The dialog was opened from a row, so there is no panel to go back to. Opened from the
    // panel's courses tab, it brings that panel back.
    EXPECT_EQ(shown<MemberInfoDialog>(), nullptr);
}

TEST_F(ArrangeCoursePageTest, Screenshot) {
    // Entry 1 of the type filter is the regular courses; 5012 and 5011 have to be among its rows
    // for the two ticks below.
    choose(0, 1);
    waitLists(2);
    tapOn(rowOf(5012)->checkBox());
    tapOn(rowOf(5011)->checkBox());
    screenshot::save(root.get(), QStringLiteral("arrange_course_filtered_ticked"));
    EXPECT_TRUE(page->titleFilters().at(0)->isChosen());
}

}  // namespace

namespace {

// Follows the joining of a class from the member's panel. The panel closes while the join dialog
// is open and comes back on the same tab: straight away when the user backs out, or after the
// toast when the join succeeded, and only then is the list loaded again. If the page has been
// hidden or deleted by that time, neither happens.
class ArrangeMemberActionsTest : public ArrangeCoursePageTest {
protected:
    MemberInfoDialog* openOnDoubleTeacherTab(qint64 memberId) {
        return openOnTab(memberId, CommonMemberDetailShow::kDoubleTeacherTab);
    }
    // Links on other tabs carry the same object name, so the search is kept to this tab's pages
    // and then to the link's text. It gives the first match, or null if the member has no class to
    // join.
    TapArea* joinLink(MemberInfoDialog* info) const {
        for (auto* tab : info->findChildren<AppliedClassDtPage*>())
            for (auto* link : tab->findChildren<TapArea*>(QStringLiteral("rowLink")))
                if (auto* text = link->findChild<UnderlineText*>(); text && text->text() == AppliedClassDtPage::kJoin)
                    return link;
        return nullptr;
    }
    DtJoinClassDialog* join(MemberInfoDialog* info) {
        tapOn(joinLink(info));
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown<DtJoinClassDialog>() != nullptr; }, 5000));
        // The class list is fetched after the dialog appears; waiting for it lets the caller
        // confirm at once.
        waitIdle("astClassList");
        settle();
        return shown<DtJoinClassDialog>();
    }
};

TEST_F(ArrangeMemberActionsTest, AJoinComesBackOnTheDoubleTeacherTabAndReloadsTheList) {
    MemberInfoDialog* info = openOnDoubleTeacherTab(1002);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->shownTab(), CommonMemberDetailShow::kDoubleTeacherTab);
    ASSERT_TRUE(joinLink(info));
    DtJoinClassDialog* dialog = join(info);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(shown<MemberInfoDialog>(), nullptr);
    // Counted before the confirmation, so that the one extra request expected below is the
    // reopened panel fetching its member.
    const int gets = sent("memberGet");
    tapOn(dialog->confirmButton());
    EXPECT_EQ(resultToasts(), QStringList{QStringLiteral("加入班级成功")});
    EXPECT_EQ(shown<DtJoinClassDialog>(), nullptr);
    EXPECT_EQ(sent("memberScheduleList"), 1) << "the list reloads once the toast is gone";
    QTest::qWait(int(MemberDialogManager::kResultToastDuration.count()) + 100);
    waitLists(2);
    waitIdle("memberGet");
    EXPECT_EQ(sent("memberGet"), gets + 1);
    ASSERT_TRUE(shown<MemberInfoDialog>());
    EXPECT_EQ(shown<MemberInfoDialog>()->shownTab(), CommonMemberDetailShow::kDoubleTeacherTab);
}

TEST_F(ArrangeMemberActionsTest, BackingOutOfTheJoinReturnsToTheTabWithoutAReload) {
    DtJoinClassDialog* dialog = join(openOnDoubleTeacherTab(1002));
    ASSERT_TRUE(dialog);
    tapOn(dialog->backArrow());
    // No toast is shown on this way out, so the panel is not held back by one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown<MemberInfoDialog>() != nullptr; }, 5000));
    waitIdle("memberGet");
    EXPECT_EQ(shown<MemberInfoDialog>()->shownTab(), CommonMemberDetailShow::kDoubleTeacherTab);
    EXPECT_TRUE(resultToasts().isEmpty());
    EXPECT_EQ(sent("memberScheduleList"), 1);
}

// The toast's second outlives a page that was left meanwhile: nothing
// reopens or reloads over it.
TEST_F(ArrangeMemberActionsTest, AToastEndingAfterThePageWasHiddenOpensNothing) {
    DtJoinClassDialog* dialog = join(openOnDoubleTeacherTab(1002));
    ASSERT_TRUE(dialog);
    tapOn(dialog->confirmButton());
    ASSERT_EQ(resultToasts(), QStringList{QStringLiteral("加入班级成功")});
    // Taken while the toast is still up; the member must not be fetched again after this point.
    const int gets = sent("memberGet");
    // The page is hidden but not deleted, so it and its controller still exist when the toast
    // ends, and whatever runs then has to see for itself that the page was left.
    page->hide();
    QTest::qWait(int(MemberDialogManager::kResultToastDuration.count()) + 200);
    settle();
    EXPECT_EQ(sent("memberGet"), gets);
    EXPECT_EQ(sent("memberScheduleList"), 1);
}

TEST_F(ArrangeMemberActionsTest, AToastEndingAfterThePageWentOpensNothing) {
    DtJoinClassDialog* dialog = join(openOnDoubleTeacherTab(1002));
    ASSERT_TRUE(dialog);
    tapOn(dialog->confirmButton());
    ASSERT_EQ(resultToasts(), QStringList{QStringLiteral("加入班级成功")});
    const int gets = sent("memberGet");
    delete page;
    // Without this TearDown would delete the page a second time.
    page = nullptr;
    settle();
    // The controller leaves the registry together with the page, so the end of the toast must not
    // count on finding it.
    EXPECT_FALSE(registry().isRegistered<ArrangeCourseController>());
    QTest::qWait(int(MemberDialogManager::kResultToastDuration.count()) + 200);
    settle();
    EXPECT_EQ(sent("memberGet"), gets);
    EXPECT_EQ(sent("memberScheduleList"), 1);
    EXPECT_EQ(shown<MemberInfoDialog>(), nullptr);
}

}  // namespace

namespace {

// Takes the same way out and back from the panel's courses tab, this time through the dialog that
// schedules a single course.
class ArrangeCoursesTabTest : public ArrangeCoursePageTest {
protected:
    MemberInfoDialog* openOnCoursesTab(qint64 memberId) {
        return openOnTab(memberId, CommonMemberDetailShow::kCoursesTab);
    }
    // The courses tab's "排课" links in row order.
    QList<TapArea*> scheduleLinks(MemberInfoDialog* info) const {
        QList<TapArea*> out;
        for (auto* link : info->findChildren<TapArea*>(QStringLiteral("rowLink")))
            if (auto* text = link->findChild<UnderlineText*>(); text && text->text() == QStringLiteral("排课"))
                out.append(link);
        return out;
    }
    // ASSERT macros can only be used in functions returning void, so each check here is an EXPECT
    // followed by an early return of null, and the callers assert on the result.
    ScheduleClassesDialog* scheduleSecondCourse() {
        MemberInfoDialog* info = openOnCoursesTab(1001);
        EXPECT_TRUE(info);
        if (!info) return nullptr;
        const auto links = scheduleLinks(info);
        EXPECT_GE(links.size(), 2);
        if (links.size() < 2) return nullptr;
        // The second link belongs to enrolment 5002, which the tests see in the dialog's request.
        tapOn(links.at(1));
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown<ScheduleClassesDialog>() != nullptr; }, 5000));
        waitIdle();
        QTest::qWait(20);
        return shown<ScheduleClassesDialog>();
    }
    MemberInfoDialog* waitForPanel() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown<MemberInfoDialog>() != nullptr; }, 5000));
        waitIdle();
        return shown<MemberInfoDialog>();
    }
};

TEST_F(ArrangeCoursesTabTest, TheScrimBringsTheCoursesTabBackWithoutAToastOrReload) {
    ScheduleClassesDialog* dialog = scheduleSecondCourse();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(lastParam("memberScheduleGet"), DJson({{"id", 5002}}));
    // A point 40 pixels from the left edge at half height lies outside the dialog, so the tap
    // lands on the scrim.
    tapAt(page, QPoint(40, page->height() / 2));
    MemberInfoDialog* info = waitForPanel();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->shownTab(), CommonMemberDetailShow::kCoursesTab);
    EXPECT_TRUE(resultToasts().isEmpty());
    // Closing without saving leaves the list alone: the start-up load is still the only request.
    EXPECT_EQ(sent("memberScheduleList"), 1);
}

TEST_F(ArrangeCoursesTabTest, ASavedScheduleComesBackOnTheCoursesTabAndReloadsTheList) {
    ScheduleClassesDialog* dialog = scheduleSecondCourse();
    ASSERT_TRUE(dialog);
    tapOn(dialog->addButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->lessonRows().size() == 1; }, 5000));
    LeftAndRightSelectPop* begin = dialog->lessonRows()[0]->beginField();
    tapOn(begin);
    pickIn(begin->leftList(), 9);
    QTest::qWait(20);
    tapOn(dialog->confirmButton());
    // The test does not fix which of the two functions a save uses, so it waits for both to be
    // idle.
    waitIdle("memberScheduleUpdate");
    waitIdle("memberScheduleAdd");
    EXPECT_EQ(resultToasts(), QStringList{QStringLiteral("排课成功")});
    EXPECT_EQ(shown<ScheduleClassesDialog>(), nullptr);
    EXPECT_EQ(sent("memberScheduleList"), 1) << "the reload waits for the toast";
    QTest::qWait(int(MemberDialogManager::kResultToastDuration.count()) + 100);
    waitLists(2);
    MemberInfoDialog* info = waitForPanel();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->shownTab(), CommonMemberDetailShow::kCoursesTab);
    // The row on the page behind the panel comes from the reload and already shows the saved
    // schedule.
    EXPECT_EQ(rowOf(5002)->cellText(kState), QStringLiteral("已排课"));
}

}  // namespace

namespace {
// Halves the window and checks that fonts and sizes follow on widgets that already exist, while
// the rows are built again. The first set of numbers belongs to a window of 1920 by 1080.
TEST_F(ArrangeCoursePageTest, FollowsAChangeOfTheScreenUnits) {
    ASSERT_FALSE(page->rows().isEmpty());
    auto* title = page->findChild<QLabel*>(QStringLiteral("arrangeCourseTitle"));
    auto* member = qobject_cast<MembersCellText*>(page->header()->cell(kMember));
    auto* order = qobject_cast<OrderHeaderCell*>(page->header()->orderCell());
    // A cast to the wrong type gives null, so this one check covers both a missing widget and one
    // of another class.
    ASSERT_TRUE(title && member && order);
    EXPECT_EQ(title->font().pixelSize(), 20);
    EXPECT_EQ(page->titleFilters().at(0)->size(), QSize(89, 32));
    EXPECT_EQ(page->header()->height(), 40);
    EXPECT_EQ(page->rows().first()->height(), 56);
    EXPECT_EQ(page->bottomBar()->batchButton()->size(), QSize(140, 36));
    const int rows = page->rows().size();

    ScreenUtil::instance().setWindowSize(QSize(960, 540));
    settle();
    EXPECT_EQ(title->font().pixelSize(), 10);
    // Half of 89 by 32 is 44.5 by 16, and the width is rounded up to 45.
    EXPECT_EQ(page->titleFilters().at(0)->size(), QSize(45, 16));
    EXPECT_EQ(page->header()->height(), 20);
    EXPECT_EQ(member->style().font.pixelSize(), 7);
    EXPECT_EQ(order->title()->font().pixelSize(), 7);
    // ASSERT is needed here because first() below must not be called on an empty list.
    ASSERT_EQ(page->rows().size(), rows) << "the same rows, built anew";
    EXPECT_EQ(page->rows().first()->height(), 28);
    EXPECT_EQ(page->bottomBar()->batchButton()->size(), QSize(70, 18));
    EXPECT_EQ(page->bottomBar()->height(), 20);
    // ScreenUtil is a single instance shared by the tests, so the full size is put back for those
    // that follow.
    ScreenUtil::instance().setWindowSize(QSize(1920, 1080));
}
}  // namespace

namespace {

// Every other action of the member's panel opened from this page: what it
// sends, and where the flow comes back.
class ArrangeMemberFlowsTest : public ArrangeCoursePageTest {
protected:
    // Does for a form's select field what choose() does for a title filter. A failed ASSERT leaves
    // only this helper, and the calling test goes on.
    void pick(MembersSelectPop* select, int row) {
        ASSERT_TRUE(select);
        QTest::qWait(PopField::kReopenGuardMs);
        tapOn(select);
        pickIn(select->menuList(), row);
    }
    void waitToastGone() {
        QTest::qWait(int(MemberDialogManager::kResultToastDuration.count()) + 100);
        // What follows the toast can send requests of its own, so these are waited for as well.
        waitIdle();
    }
    AppliedClassesWordPage* wordTab() {
        MemberInfoDialog* info = openOnTab(1001, CommonMemberDetailShow::kWordTab);
        EXPECT_TRUE(info);
        if (!info) return nullptr;
        // The tab's page and its cards arrive at different times, so the shown page is looked up
        // afresh on each try. The cast gives null as long as another page is shown.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            auto* tab = qobject_cast<AppliedClassesWordPage*>(info->shownPage());
            return tab && !tab->cards().isEmpty();
        }, 8000));
        waitIdle();
        return qobject_cast<AppliedClassesWordPage*>(info->shownPage());
    }
    // A tap needs its target inside the visible part of the scroll area, so the widget is scrolled
    // into view and the layout settled before the caller taps.
    void reveal(AppliedClassesWordPage* tab, QWidget* widget) {
        tab->scrollArea()->ensureWidgetVisible(widget, 0, 0);
        settle();
    }
    // The flow's success toast, then, once it is gone, the panel back on
    // `tab` and the list loaded exactly as often as the action gives (Part
    // 4.133): once more when the action changes it, else not again.
    void expectBackOn(const QString& toast, int tab, bool reloads) {
        // Has to be read first, while the toast is still up; the next line waits it out.
        EXPECT_EQ(resultToasts(), QStringList{toast});
        waitToastGone();
        MemberInfoDialog* info = waitShown<MemberInfoDialog>();
        ASSERT_TRUE(info);
        EXPECT_EQ(info->shownTab(), tab);
        // The counts include the start-up load, so 2 means one reload and 1 means none. waitLists
        // also watches for a quiet time afterwards, which catches a late reload.
        waitLists(reloads ? 2 : 1);
    }
};

TEST_F(ArrangeMemberFlowsTest, AnEnrolmentIsSentForTheMemberAndComesBackOnItsTab) {
    MemberInfoDialog* info = openOnTab(1001, CommonMemberDetailShow::kCoursesTab);
    ASSERT_TRUE(info);
    tapOn(info->applyButton());
    ApplyClassesDialog* form = waitShown<ApplyClassesDialog>();
    ASSERT_TRUE(form);
    // The mode chosen here reaches the request as app "word" and also decides the tab the panel
    // comes back on.
    tapOn(form->modeChip(1));
    tapOn(form->trialChoice(0));
    retype(qobject_cast<QLineEdit*>(form->amountInput()->editor()), QStringLiteral("1280"));
    // Read once, so the day tapped and the date expected stay the same even if midnight passes
    // during the test.
    const QDate today = QDate::currentDate();
    // The start date is set first and then the end date, both to today, which makes a course of a
    // single day.
    for (bool start : {true, false}) {
        QTest::qWait(PopField::kReopenGuardMs);
        tapOn(form->dateField(start));
        CalendarMonthView* calendar = form->dateField(start)->calendar();
        ASSERT_TRUE(calendar);
        tapAt(calendar, calendar->dayRect(today).center());
    }
    pick(form->channelSelect(), 1);
    pick(form->staffSelect(), 0);
    tapOn(form->confirmButton());
    waitIdle("memberEnroll");
    ASSERT_EQ(sent("memberEnroll"), 1);
    const DJson param = lastParam("memberEnroll");
    EXPECT_EQ(param.value("id", DJson()), 1001);
    EXPECT_EQ(param.value("trial", DJson()), 0);
    // The empty lesson list is sent as the text "[]", while the typed amount 1280 is sent as a
    // number.
    EXPECT_EQ(param.value("lessons", DJson()), "[]");
    EXPECT_EQ(param.value("price", DJson()), 1280.0);
    EXPECT_EQ(param.value("channel", DJson()), "支付宝");
    EXPECT_EQ(param.value("begin_date", DJson()), today.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    EXPECT_EQ(param.value("app", DJson()), "word");
    info = waitShown<MemberInfoDialog>();
    ASSERT_TRUE(info);
    // The panel was opened on the courses tab but comes back on the word tab, where the new
    // enrolment belongs.
    EXPECT_EQ(info->shownTab(), CommonMemberDetailShow::kWordTab);
    // An enrolment does not reload the list, neither at once nor once the
    // dialog's own toast is gone.
    waitToastGone();
    waitLists(1);
}

TEST_F(ArrangeMemberFlowsTest, AnEditSavesTheMemberAndReloadsTheList) {
    MemberInfoDialog* info = openOnTab(1001, CommonMemberDetailShow::kCoursesTab);
    ASSERT_TRUE(info);
    tapOn(info->editLink());
    AddMemberDialog* form = waitShown<AddMemberDialog>();
    ASSERT_TRUE(form);
    // editor() gives a general widget, so it is cast to the line edit that retype works on.
    retype(qobject_cast<QLineEdit*>(form->schoolInput()->editor()), QStringLiteral("滨江第二小学"));
    pick(form->sourceSelect(), 1);
    tapOn(form->saveButton());
    waitIdle("memberUpdate");
    ASSERT_EQ(sent("memberUpdate"), 1);
    EXPECT_EQ(lastParam("memberUpdate").value("id", DJson()), 1001);
    EXPECT_EQ(lastParam("memberUpdate").value("school", DJson()), "滨江第二小学");
    // The panel was left from the courses tab but comes back on tab 0 after an edit, and the list
    // is loaded once more because it shows member data.
    expectBackOn(QStringLiteral("保存成功"), 0, true);
}

TEST_F(ArrangeMemberFlowsTest, ARefundIsSentForTheRecordAndReloadsTheList) {
    MemberInfoDialog* info = openOnTab(1001, CommonMemberDetailShow::kPayRecordsTab);
    ASSERT_TRUE(info);
    // The records are fetched after the tab is shown, so the test waits for the first card before
    // using it.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* tab = qobject_cast<PayRecordsPage*>(info->shownPage());
        return tab && !tab->cards().isEmpty();
    }, 8000));
    auto* tab = qobject_cast<PayRecordsPage*>(info->shownPage());
    // The first record, 7001, is paid and can be refunded.
    PayRecordCard* card = tab->cards().first();
    ASSERT_TRUE(card->refundButton());
    tab->scrollArea()->ensureWidgetVisible(card->refundButton(), 0, 0);
    settle();
    tapOn(card->refundButton());
    RefundDialog* form = waitShown<RefundDialog>();
    ASSERT_TRUE(form);
    retype(qobject_cast<QLineEdit*>(form->amountInput()->editor()), QStringLiteral("50"));
    tapOn(form->confirmButton());
    waitIdle("memberRefund");
    ASSERT_EQ(sent("memberRefund"), 1);
    EXPECT_EQ(lastParam("memberRefund").value("id", DJson()), 7001);
    // The refund goes out as the text typed, "50", unlike the price of an enrolment, which is a
    // number.
    EXPECT_EQ(lastParam("memberRefund").value("money", DJson()), "50");
    expectBackOn(QStringLiteral("退费成功"), CommonMemberDetailShow::kPayRecordsTab, true);
}

TEST_F(ArrangeMemberFlowsTest, AWordPlanIsSentForTheOrderAndComesBackOnTheWordTab) {
    AppliedClassesWordPage* tab = wordTab();
    ASSERT_TRUE(tab);
    WordEnrolmentCard* card = tab->cards()[0];
    // Read before the tap, because the panel and this card with it may be gone once the dialog is
    // open.
    const qint64 order = card->enrolment()->id.value_or(0);
    // A card offers one link or the other depending on its plans. The add link is used if it
    // exists and is not hidden within the tab, otherwise the schedule link.
    QWidget* link = card->addPlanLink() && card->addPlanLink()->isVisibleTo(tab) ? card->addPlanLink()
                                                                                  : card->scheduleLink();
    ASSERT_TRUE(link);
    reveal(tab, link);
    tapOn(link);
    ScheduleClassesWordDialog* dialog = waitShown<ScheduleClassesWordDialog>();
    ASSERT_TRUE(dialog);
    ASSERT_FALSE(dialog->textbookChips()->chips().isEmpty());
    tapOn(dialog->textbookChips()->chips()[0]);
    tapOn(dialog->confirmButton());
    waitIdle("memberWordPlanAdd");
    ASSERT_EQ(sent("memberWordPlanAdd"), 1);
    const DJson param = lastParam("memberWordPlanAdd");
    EXPECT_EQ(param.value("order_id", DJson()), order);
    // The chip tapped is the first textbook, and its id 12 is sent as the text of a list.
    EXPECT_EQ(param.value("cids", DJson()), "[12]");
    // The last argument is false: adding a word plan must leave the list at its one start-up load.
    expectBackOn(QStringLiteral("排课成功"), CommonMemberDetailShow::kWordTab, false);
}

TEST_F(ArrangeMemberFlowsTest, ASpecialTrainingIsSentForTheMemberAndComesBackOnTheWordTab) {
    AppliedClassesWordPage* tab = wordTab();
    ASSERT_TRUE(tab);
    TrainWidget* trains = tab->cards()[0]->trainWidget();
    ASSERT_TRUE(trains);
    reveal(tab, trains->generateButton());
    tapOn(trains->generateButton());
    AddTrainDialog* dialog = waitShown<AddTrainDialog>();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->typeChips().size(), 3);
    // The second of the three types is sent as "[2]", and the single tap on plus brings the amount
    // to 2.
    tapOn(dialog->typeChips()[1]);
    tapOn(dialog->plusButton());
    tapOn(dialog->submitButton());
    waitIdle("memberEnrollTrainAdd");
    ASSERT_EQ(sent("memberEnrollTrainAdd"), 1);
    const DJson param = lastParam("memberEnrollTrainAdd");
    EXPECT_EQ(param.value("member_id", DJson()), 1001);
    EXPECT_EQ(param.value("question_ids", DJson()), "[2]");
    EXPECT_EQ(param.value("amount", DJson()), 2);
    expectBackOn(QStringLiteral("已生成"), CommonMemberDetailShow::kWordTab, false);
}

}  // namespace
