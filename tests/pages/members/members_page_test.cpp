/*
 * Drives the members page through simulated taps and typing and checks three things: what the
 * widgets show, what the service double was sent, and which dialogs or toasts appear. A test
 * scripts a reply if it needs one, opens the page, acts, waits for the answer, and then reads the
 * page and the last request. List waits take a total count since the test began, not an increment,
 * so steps must follow the order of the requests. Scripted replies have to be in place before the
 * action that uses them. The picked member, the dialog manager and the screen units are shared
 * beyond one page, so tests put them back.
 */
#include "members_fixture.h"

#include "common/widget/pagination.h"
#include "common/widget/pagination_button.h"
#include "common/widget/button_submit.h"
#include "common/widget/input_text_field.h"
#include "pages/members/dialog/add_member_dialog.h"
#include "pages/members/dialog/apply_classes_dialog/apply_classes_dialog.h"
#include "pages/members/dialog/apply_classes_dialog/validity_date_field.h"
#include "common/widget/calendar_month_view.h"
#include "common/widget/radio_select.h"
#include "common/widget/form_error_line.h"

#include <QLabel>
#include "pages/members/dialog/member_info_dialog.h"
#include "pages/members/members_page.h"
#include "pages/members/members_page_style.h"
#include "pages/members/members_phase_row.h"
#include "pages/members/members_table_header.h"
#include "pages/members/members_table_row.h"
#include "pages/home/home_page_table.h"
#include "pages/home_search/home_search_controller.h"
#include "pages/members/provider/member_dialog_manager.h"
#include "pages/members/provider/member_result_toast.h"
#include "common/widget/table/members_filter_pop.h"
#include "common/widget/table/order_header_cell.h"
#include "common/widget/table/members_cell_text.h"
#include "common/widget/members_select_menu_list.h"
#include "support/screenshot.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

using namespace MembersStyle;

// Adds the page and readers for its parts to the controller fixture. The helpers that contain
// ASSERT return void, and a failed ASSERT leaves only the helper, so the test body that called it
// still runs on.
class MembersPageTest : public MembersTest {
protected:
    // The picked member is static and outlives a test. A leftover one would make the next page
    // open a member panel by itself, so it is cleared here and again in TearDown.
    void SetUp() override {
        MembersTest::SetUp();
        HomeSearchController::pickedMember.reset();
    }
    // The page goes first, while the registry and the service double it uses still exist; the base
    // class then waits for calls in flight. Deleting null is harmless, which covers tests that
    // never opened a page or already deleted it.
    void TearDown() override {
        delete page;
        settle();
        HomeSearchController::pickedMember.reset();
        MembersTest::TearDown();
    }
    // Reads the count before showing, because the page sends its first list as it opens. Waiting
    // for one more than that lets a test open a second page after closing the first.
    void openPage() {
        const int before = lists();
        showPageToFirstFrame();
        waitLists(before + 1);
    }
    // Shows the page and returns right after its first frame, when it
    // registers its controller: the moment its delayed work counts from.
    void showPageToFirstFrame() {
        // The registered controller serves as the sign of the first frame. The first list may
        // still be unanswered on return, so callers that need rows must wait for it themselves.
        page = showPage(HomePages::buildAs<MembersPage>(HomePages::kMembersMenuId, pageArea()));
        ASSERT_TRUE(QTest::qWaitFor([] { return registry().isRegistered<MembersController>(); }, 5000));
    }
    QStringList chipTexts() const {
        QStringList out;
        for (QWidget* chip : page->phaseRow()->chips()) out.append(MembersPhaseRow::chipText(chip));
        return out;
    }
    // Gives the index of the first chosen chip, counted from 0, or -1 when none is chosen. Phase
    // ids count from 1, so chip 2 stands for phase "3".
    int chosenChip() const {
        const auto chips = page->phaseRow()->chips();
        for (int i = 0; i < chips.size(); ++i)
            if (MembersPhaseRow::chipChosen(chips.at(i))) return i;
        return -1;
    }
    QStringList names() const {
        QStringList out;
        for (MembersTableRow* row : page->rows()) out.append(row->cellText(kName));
        return out;
    }
    // Asks whether the bar is hidden relative to the page, so the answer does not depend on
    // whether the page's own parents are visible.
    bool paginationShown() const { return page->pagination()->isVisibleTo(page); }
    // The next `replies` lists answer with 10 of 25 members on 3 pages.
    void scriptThreePages(int replies) {
        // Each list request uses up one scripted reply, so `replies` must cover the opening list
        // and every reload in the test. All replies carry the same ten rows, ids 2000 to 2009,
        // whatever page is asked for.
        DJson rows = DJson::array();
        for (int i = 0; i < 10; ++i) rows.push_back({{"id", 2000 + i}, {"name", "学员" + std::to_string(i)}});
        for (int i = 0; i < replies; ++i)
            service->script("memberList", withEntry(DJson{{"data", {{"total", 25}, {"total_page", 3}, {"members", rows}}}}));
    }
    MembersFilterPop* filter(int column) const { return page->header()->filter(column); }
    // Taps 8 pixels inside the field's left edge instead of on the icon, which clears a choice.
    // Unlike pick() it does not scroll the list, so `row` has to be in view as soon as the list
    // opens.
    void pickInFilter(int column, int row) {
        MembersFilterPop* f = filter(column);
        tapAt(f, QPoint(f->fieldRect().left() + 8, f->fieldRect().center().y()));
        MembersSelectMenuList* list = f->menuList();
        ASSERT_NE(list, nullptr);
        tapAt(list->viewport(), list->rowRect(row).center());
    }
    MemberInfoDialog* infoDialog() const { return root->findChild<MemberInfoDialog*>(); }
    // Looks at the manager's own record, whereas infoDialog() searches the widget tree. A closed
    // dialog should be gone from both.
    bool recorded(const QString& tag) const {
        return MemberDialogManager::instance().dialogEntries().contains(tag);
    }
    // Taps the part that `part` returns, such as the pay link, or the record cell when none is
    // given. value() yields null for an index past the end, so a short list fails the assertion
    // instead of reading out of range. The index refers to the rows shown now, which change with
    // phase and filters.
    void tapRowAt(int index, QWidget* (MembersTableRow::*part)() const = nullptr) {
        MembersTableRow* row = page->rows().value(index);
        ASSERT_TRUE(row);
        tapOn(part ? (row->*part)() : row->cell(kRecord));
    }

    AddMemberDialog* addForm() const { return root->findChild<AddMemberDialog*>(); }
    // Returns all of them, so a test can require exactly one toast and not merely find some.
    QList<MemberResultToast*> resultToasts() const { return root->findChildren<MemberResultToast*>(); }

    // Replaces the field's text as a user would: select all, type.
    static void retypeField(InputTextField* input, const QString& text) {
        // Selecting everything first makes the typing replace the current text. typeInto() lacks
        // this step and suits fields that start empty.
        auto* edit = qobject_cast<QLineEdit*>(input->editor());
        edit->setFocus();
        edit->selectAll();
        typeText(edit, text);
    }
    // Opens the field's calendar and taps `day`, paging forward to its month.
    void pickDay(ValidityDateField* field, QDate day) {
        // dayRect() is empty for a day outside the month shown, which is what drives the paging.
        // It goes forward at most three times and never back, so a day before the month first
        // shown fails the assertion. Forty days ahead needs two pages at most: 31 January leads to
        // 12 March in a common year.
        tapOn(field);
        CalendarMonthView* calendar = field->calendar();
        ASSERT_TRUE(calendar);
        for (int i = 0; i < 3 && calendar->dayRect(day).isEmpty(); ++i) tapOn(calendar->nextButton());
        ASSERT_FALSE(calendar->dayRect(day).isEmpty());
        tapAt(calendar, calendar->dayRect(day).center());
        settle();
    }

    // Deleted in TearDown. A test that deletes the page itself must set this to null, or it would
    // be deleted twice.
    MembersPage* page = nullptr;
};

TEST_F(MembersPageTest, OpensOnTheFirstPhaseWithEveryMemberRowAndThePageBar) {
    openPage();
    EXPECT_EQ(chipTexts(), (QStringList{"意向客户 1", "已体验 1", "正式学员 3", "已流失 1"}));
    EXPECT_EQ(chosenChip(), 0);
    // The first request names no phase, so every member shows, newest first.
    EXPECT_EQ(names(), (QStringList{"王子轩", "李思源", "张雨涵", "刘浩然", "周欣怡", "陈一诺"}));
    // The oldest member comes last, so this is 陈一诺, whose record has no activity and exercises the
    // dash.
    MembersTableRow* row = page->rows().at(5);
    EXPECT_EQ(row->cellText(kPhone), "15888886666");
    EXPECT_EQ(row->cellText(kActivity), "--") << "a missing value";
    EXPECT_EQ(row->cellText(kIntent), "低");
    EXPECT_EQ(row->cellText(kState), "意向客户");
    EXPECT_TRUE(page->showsHeaderLine());
    EXPECT_TRUE(paginationShown());
    EXPECT_EQ(page->pagination()->countText(), "共6条");
    EXPECT_EQ(filter(kGrade)->shownText(), "年级");
    EXPECT_EQ(filter(kSupervisor)->shownText(), "督导");
    EXPECT_EQ(filter(kIntent)->shownText(), "意愿");
    EXPECT_EQ(filter(kSource)->shownText(), "来源");
    EXPECT_EQ(page->phaseRow()->addButton()->text(), "添加线索");
    // Header and rows share the column shares.
    EXPECT_EQ(page->header()->cellRect(kRecord).left(), row->cellRect(kRecord).left());
    EXPECT_NEAR(filter(kGrade)->args().fieldWidth, 0.065 * page->header()->width(), 0.01);
    screenshot::save(root.get(), QStringLiteral("members_page_1920x1080"));
}

TEST_F(MembersPageTest, EmptyIntentAndSourceShowADashOtherEmptyTextsStayEmpty) {
    // Scripted before the page opens because the opening list takes it. The member has empty
    // intent, source and phase but no grade key at all, so the grade dash below comes from a
    // missing value and not from an empty one.
    service->script("memberList", withEntry(DJson{{"data", {{"total", 1}, {"total_page", 1},
        {"members", {{{"id", 5}, {"name", "林"}, {"intend", ""}, {"source", ""}, {"phase", ""}}}}}}}));
    openPage();
    MembersTableRow* row = page->rows().at(0);
    EXPECT_EQ(row->cellText(kIntent), "--");
    EXPECT_EQ(row->cellText(kSource), "--");
    EXPECT_EQ(row->cellText(kState), "");
    EXPECT_EQ(row->cellText(kGrade), "--");
}

TEST_F(MembersPageTest, AnEmptyListShowsTheChipsAndTheHeaderOnly) {
    openPage();
    // The argument is a chip index: 3 is the last chip, 已流失, with one member, as the row count
    // confirms. Phase id "3" would have given three rows.
    page->controller()->onSelectPhases(3);
    waitLists(2);
    ASSERT_EQ(page->rows().size(), 1);
    // Scripted only after the phase's list has been answered, so that loadData() gets this reply.
    // It names a single phase, which shows that the chips are rebuilt from the latest reply and
    // not kept from the first one.
    service->script("memberList", withEntry(DJson{{"data", {{"phases", {{{"id", "1"}, {"name", "意向客户"}, {"cnt", 0}}}},
                                                                   {"total", 0}, {"total_page", 0}, {"members", DJson::array()}}}}));
    page->controller()->loadData();
    waitLists(3);
    EXPECT_EQ(chipTexts(), QStringList{"意向客户 0"});
    EXPECT_TRUE(page->rows().isEmpty());
    EXPECT_FALSE(page->showsHeaderLine());
    EXPECT_FALSE(paginationShown());
}

TEST_F(MembersPageTest, ATapOnAChipLoadsThatPhaseFromPageOne) {
    openPage();
    // Moves off page one first; otherwise the page 1 expected in the request would prove nothing.
    page->controller()->page = 2;
    tapOn(page->phaseRow()->chips().at(2));
    waitLists(2);
    EXPECT_EQ(lastParam("memberList")["phase"], "3");
    EXPECT_EQ(lastParam("memberList")["page"], 1);
    EXPECT_EQ(chosenChip(), 2);
    EXPECT_EQ(names(), (QStringList{"王子轩", "李思源", "刘浩然"}));
}

TEST_F(MembersPageTest, AGradeChosenOnPageFourReloadsPageOneAndClearingItSendsNoGrade) {
    openPage();
    tapOn(page->phaseRow()->chips().at(2));
    waitLists(2);
    page->controller()->page = 4;
    // Row 4 is the fifth grade because rows count from 0 and grades from 1, hence the 5 in the
    // request. The page was set to 4 just before, so page 1 shows that a filter change starts the
    // list over.
    pickInFilter(kGrade, 4);
    waitLists(3);
    EXPECT_EQ(lastParam("memberList")["grade"], 5);
    EXPECT_EQ(lastParam("memberList")["page"], 1);
    EXPECT_EQ(filter(kGrade)->shownText(), "五年级");
    EXPECT_EQ(names(), QStringList{"李思源"});

    // With a grade chosen, a tap on the icon clears it and reloads. The three names at the end are
    // those of the phase chosen earlier, so clearing the grade leaves the phase in force.
    tapOn(filter(kGrade)->icon());
    waitLists(4);
    EXPECT_EQ(lastParam("memberList")["grade"], nullptr);
    EXPECT_EQ(filter(kGrade)->shownText(), "年级");
    EXPECT_EQ(filter(kGrade)->status()(), MembersFilterPop::kIdle);
    EXPECT_EQ(names().size(), 3);
}

TEST_F(MembersPageTest, TwoTapsOnTheOrderCellRestoreTheArrowAndKeepThePage) {
    // One reply for the opening and one for each tap. They report three pages, so page 2 is a
    // valid place to be while the order changes.
    scriptThreePages(3);
    openPage();
    page->controller()->page = 2;
    // The list starts newest first, so the first tap asks for ASC and the second for DESC again.
    // Unlike a phase or a grade, the order keeps the current page.
    tapOn(page->header()->orderCell());
    waitLists(2);
    EXPECT_TRUE(page->header()->orderArrowFlipped());
    EXPECT_EQ(lastParam("memberList")["order"], "ASC");
    tapOn(page->header()->orderCell());
    waitLists(3);
    EXPECT_FALSE(page->header()->orderArrowFlipped());
    EXPECT_EQ(lastParam("memberList")["order"], "DESC");
    EXPECT_EQ(lastParam("memberList")["page"], 2);
}

TEST_F(MembersPageTest, ThePageBarAsksForAnotherPage) {
    scriptThreePages(2);
    openPage();
    EXPECT_EQ(page->pagination()->countText(), "共25条");
    // Found by its page number, because the bar's buttons need not stand at matching positions.
    PaginationButton* second = nullptr;
    for (PaginationButton* b : page->pagination()->pageButtons())
        if (b->page() == 2) second = b;
    ASSERT_TRUE(second);
    tapOn(second);
    waitLists(2);
    EXPECT_EQ(lastParam("memberList")["page"], 2);
    EXPECT_EQ(page->controller()->page(), 2);
}

TEST_F(MembersPageTest, ARowOrItsFollowUpLinkOpensTheDetailsWhilePayingDoesNot) {
    openPage();
    tapOn(page->phaseRow()->chips().at(2));
    waitLists(2);
    tapRowAt(1);
    waitIdle("memberGet");
    EXPECT_EQ(lastParam("memberGet"), DJson::parse(R"({"id": 1001})"));
    ASSERT_TRUE(infoDialog());
    EXPECT_EQ(infoDialog()->member()->id, 1001);
    EXPECT_EQ(infoDialog()->shownTab(), 0);

    // The first panel has to go before the next tap, or infoDialog() could return it and the id
    // check would look at the wrong member.
    MemberDialogManager::instance().dismissAllMemberDialog();
    settle();
    tapRowAt(0, &MembersTableRow::followLink);
    waitIdle("memberGet");
    ASSERT_TRUE(infoDialog());
    EXPECT_EQ(infoDialog()->member()->id, 1003);
    EXPECT_EQ(infoDialog()->shownTab(), 0) << "the follow-up tab";

    MemberDialogManager::instance().dismissAllMemberDialog();
    settle();
    tapRowAt(2, &MembersTableRow::payLink);
    settle();
    // The two fetches are those of the row and of the follow-up link. A third would mean that the
    // tap on the pay link also reached the row beneath it.
    EXPECT_EQ(sent("memberGet"), 2);
    EXPECT_FALSE(infoDialog());
}

TEST_F(MembersPageTest, AMemberPickedInTheSearchBoxOpensAtOnceWhileThePageIsOpen) {
    openPage();
    // Looked up only after the page is open. The picked object carries just an id, so the name
    // checked at the end can only come from the "memberGet" reply.
    auto* search = registry().find<HomeSearchController>();
    ASSERT_TRUE(search);
    auto picked = std::make_shared<MembersController::Members>();
    picked->id = 1002;
    search->onSelect(picked);
    waitIdle("memberGet");
    ASSERT_TRUE(infoDialog());
    EXPECT_EQ(infoDialog()->member()->name, "张雨涵");
}

TEST_F(MembersPageTest, AMemberPickedBeforeOpeningOpensThreeTenthsOfASecondAfterTheFirstFrame) {
    auto picked = std::make_shared<MembersController::Members>();
    picked->id = 1005;
    HomeSearchController::pickedMember = picked;
    showPageToFirstFrame();
    QElapsedTimer sinceFirstFrame;
    sinceFirstFrame.start();
    // Nothing may be fetched yet: the pick waits for the delay even though it was set before the
    // page was built.
    EXPECT_EQ(sent("memberGet"), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sent("memberGet") == 1; }, 5000));
    // This clock starts once the first frame has been handled, which a busy
    // machine makes tens of milliseconds late; a coarse timer may also end
    // the wait up to 5% early. An opening at once would take no time at all.
    EXPECT_GE(sinceFirstFrame.elapsed(), 150);
    waitIdle("memberGet");
    ASSERT_TRUE(infoDialog());
    EXPECT_EQ(infoDialog()->member()->id, 1005);
}

TEST_F(MembersPageTest, APickClearedBeforeTheDelayOpensNothing) {
    auto picked = std::make_shared<MembersController::Members>();
    picked->id = 1005;
    HomeSearchController::pickedMember = picked;
    showPageToFirstFrame();
    // Cleared after the first frame but before the delay ends, so the page must read the pick when
    // the delay is over and not keep the one it saw at opening.
    HomeSearchController::pickedMember.reset();
    waitLists(1);
    // Outlasts the delay of three tenths of a second, so an opening that was still pending would
    // have been sent by now.
    QTest::qWait(500);
    EXPECT_EQ(sent("memberGet"), 0);
}

TEST_F(MembersPageTest, ClosingThePageRemovesItsDialogsAndTheNextOneStartsOver) {
    openPage();
    tapOn(page->phaseRow()->chips().at(2));
    waitLists(2);
    pickInFilter(kGrade, 4);
    waitLists(3);
    tapRowAt(0);
    waitIdle("memberGet");
    ASSERT_TRUE(infoDialog());
    // Kept across the deletion of the page. The pointer stays usable because the search controller
    // remains registered, while the page's listener has to leave it: one before, none after.
    auto* search = registry().find<HomeSearchController>();
    ASSERT_EQ(search->selectListeners().size(), 1);

    delete page;
    page = nullptr;
    settle();
    EXPECT_FALSE(infoDialog());
    EXPECT_FALSE(recorded(MemberDialog::memberInfoDialogTag));
    EXPECT_FALSE(registry().isRegistered<MembersController>());
    EXPECT_TRUE(registry().isRegistered<HomeSearchController>());
    EXPECT_TRUE(search->selectListeners().isEmpty());

    openPage();
    // A new page names neither phase nor grade in its first request, although the last page had
    // both chosen. The first chip is marked all the same.
    EXPECT_EQ(lastParam("memberList")["phase"], nullptr);
    EXPECT_EQ(lastParam("memberList")["grade"], nullptr);
    EXPECT_EQ(chosenChip(), 0);
    EXPECT_EQ(filter(kGrade)->shownText(), "年级");
    EXPECT_EQ(page->controller()->page(), 1);
    EXPECT_TRUE(page->controller()->orderDesc());
}

TEST_F(MembersPageTest, AnAddedLeadShowsTheResultToastAndTheListStartsOver) {
    // A case without a reply leaves the answer to the double's normal handling, which stores the
    // lead. The toast shows a fixed text on success and the service's own message on a refusal.
    struct Case {
        const char* what;
        std::optional<DJson> reply;
        const char* toast;
        bool success;
    };
    const std::vector<Case> cases = {
        {"saved", std::nullopt, "保存成功", true},
        {"refused", DJson{{"errno", 1}, {"errMsg", "该手机号已存在"}}, "该手机号已存在", false},
    };
    openPage();
    for (const Case& k : cases) {
        // Both cases run on the same page, so counts are taken afresh in each round instead of
        // being written as totals.
        const int listsAtStart = lists();
        tapOn(page->phaseRow()->chips().at(2));
        waitLists(listsAtStart + 1);
        if (k.reply) service->script("memberAdd", withEntry(*k.reply));
        // Taken after the phase has loaded, so any further list can only be due to the save.
        const int listsBefore = lists();
        tapOn(page->phaseRow()->addButton());
        AddMemberDialog* form = addForm();
        ASSERT_TRUE(form) << k.what;
        EXPECT_EQ(form->title(), "添加线索");
        typeInto(form->nameInput(), QStringLiteral("孙悦"));
        typeInto(form->phoneInput(), QStringLiteral("13655554444"));
        pick(form->gradeSelect(), 2);
        pick(form->staffSelect(), 1);
        pick(form->sourceSelect(), 3);
        tapOn(form->saveButton());
        waitIdle("memberAdd");
        settle();
        // The form closes after a refusal too; only the toast tells the two outcomes apart.
        EXPECT_FALSE(addForm()) << k.what;
        const auto toasts = resultToasts();
        ASSERT_EQ(toasts.size(), 1) << k.what;
        EXPECT_EQ(toasts.at(0)->text(), QString::fromUtf8(k.toast)) << k.what;
        EXPECT_EQ(toasts.at(0)->isSuccess(), k.success) << k.what;
        EXPECT_EQ(lastParam("memberAdd")["grade_id"], 3) << k.what;
        if (k.success) {
            waitLists(listsBefore + 1);
            // A fresh page sends no phase, but the reload after a save names the first one
            // explicitly. Starting from chip 2 makes the return to chip 0 visible.
            EXPECT_EQ(lastParam("memberList")["phase"], "1") << "back on the first phase";
            EXPECT_EQ(chosenChip(), 0);
            EXPECT_EQ(names().value(0), "孙悦");
        } else {
            settle();
            EXPECT_EQ(lists(), listsBefore) << "nothing reloads after a refusal";
            EXPECT_EQ(chosenChip(), 2);
        }
        // Clears what this round left open, since the next one expects exactly one toast.
        MemberDialogManager::instance().dismissAllMemberDialog();
        settle();
    }
}

TEST_F(MembersPageTest, TheHomeWindowShowsThisPageForMenuTwoAndReloadsItWhenShown) {
    const HomePageEntry* entry = HomePages::find(2);
    ASSERT_TRUE(entry && entry->build && entry->refresh);
    EXPECT_FALSE(entry->clearsPickedMember);
    const int before = lists();
    QWidget* built = HomePages::build(2);
    // Kept in the fixture's member so that TearDown deletes this page as well.
    page = qobject_cast<MembersPage*>(built);
    ASSERT_TRUE(page);
    waitLists(before + 1);
    entry->refresh();
    waitLists(before + 2);
    // waitLists() accepts more lists than asked for, so the exact count is checked here: one
    // refresh sends one request.
    EXPECT_EQ(lists(), before + 2);
}

}  // namespace

TEST_F(MembersPageTest, PayingOnARowEnrolsTheMemberAndShowsThemOnTheTabOfTheEnrolment) {
    struct Case {
        int mode;
        int tab;
        const char* lessons;
        const char* app;
    };
    // Mode 0 sends the course rows as JSON text and ends on tab 1. Mode 1 has no rows, so it sends
    // an empty array along with the app "word", and ends on tab 2.
    const std::vector<Case> cases = {
        {0, 1, R"([{"subject_id":2,"grade_id":7,"type_id":2}])", ""},
        {1, 2, "[]", "word"},
    };
    openPage();
    for (const Case& k : cases) {
        // The first round ends with a member panel and a toast on screen. Both must go, as the
        // toast takes the taps and this round checks that paying opens no panel.
        MemberDialogManager::instance().dismissAllMemberDialog();
        dismissToasts();
        const int enrolments = sent("memberEnroll");
        tapRowAt(0, &MembersTableRow::payLink);
        waitIdle("memberEnrollFilter");
        settle();
        auto* dialog = root->findChild<ApplyClassesDialog*>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->barTitle()->text(), QStringLiteral("报课 ") + page->rows().at(0)->cellText(kName));
        EXPECT_FALSE(infoDialog()) << "paying opens no member panel";
        // The fixture's mathematics subject and its 初一 come preselected.
        EXPECT_EQ(dialog->rowSelect(0, 0)->shownText(), QStringLiteral("数学"));
        EXPECT_EQ(dialog->rowSelect(0, 1)->shownText(), QStringLiteral("初一"));
        EXPECT_EQ(dialog->staffSelect()->shownText(), QStringLiteral("王丽")) << "the member's own staff";

        tapOn(dialog->modeChip(k.mode));
        EXPECT_EQ(dialog->rowsBlock()->isVisible(), k.mode != 1);
        EXPECT_EQ(dialog->hoursRow()->isVisible(), k.mode == 0);
        tapOn(dialog->trialChoice(0));
        if (k.mode == 0) {
            // Row 1 is the second type and gives type_id 2. Subject 2 and grade 7 in the expected
            // lessons are the preselected entries, left untouched.
            pick(dialog->rowSelect(0, 2), 1);
            retypeField(dialog->hoursInput(), QStringLiteral("3"));
        }
        // The third decimal is refused while typing, not rounded: 12.345 stays at 12.34. Over the
        // 3 hours entered above that is 4.113, shown as 4.11.
        retypeField(dialog->amountInput(), QStringLiteral("12.345"));
        EXPECT_EQ(dialog->amountInput()->text(), QStringLiteral("12.34"));
        if (k.mode == 0) EXPECT_EQ(dialog->pricePerHourLabel()->text(), QStringLiteral("4.11元/课时"));

        const QDate today = QDate::currentDate();
        // `false` is the end field and `true` the start. The end is chosen first on purpose, so
        // that choosing the start afterwards has something to clear. Forty days always reach into
        // a later month, which exercises the paging.
        pickDay(dialog->dateField(false), today.addDays(40));
        pickDay(dialog->dateField(true), today);
        EXPECT_FALSE(dialog->state().endDate) << "a new start clears the end";
        if (k.mode == 0) {
            // The end calendar starts at the start; both ends are marked.
            pickDay(dialog->dateField(false), today.addDays(5));
            tapOn(dialog->dateField(false));
            ASSERT_TRUE(dialog->dateField(false)->calendar());
            screenshot::save(root.get(), QStringLiteral("apply_classes_calendar_open"));
            auto* calendar = dialog->dateField(false)->calendar();
            EXPECT_FALSE(calendar->isAllowed(today.addDays(-1)));
            EXPECT_EQ(calendar->dayLook(today).square, QColor::fromRgba(CalendarMonthView::kSelectedBackground));
            tapAt(calendar, calendar->dayRect(today.addDays(5)).center());
            settle();
        } else {
            // The end may fall on the start day itself, so the shortest span is a single day.
            pickDay(dialog->dateField(false), today);
        }
        pick(dialog->channelSelect(), 0);
        dialog->noteInput()->editor()->setFocus();
        typeText(dialog->noteInput()->editor(), QStringLiteral("暑假班"));

        tapOn(dialog->confirmButton());
        waitIdle("memberEnroll");
        ASSERT_EQ(sent("memberEnroll"), enrolments + 1) << k.mode;
        const DJson p = lastParam("memberEnroll");
        // A row without an id gives -1, which then shows up as a mismatch with the id that was
        // sent.
        EXPECT_EQ(p["id"], page->rows().at(0)->member()->id.value_or(-1));
        EXPECT_EQ(p["trial"], 0);
        EXPECT_EQ(p["lessons"], k.lessons);
        // Compared as text, so a price with stray floating-point digits would fail.
        EXPECT_EQ(p["price"].dump(), "12.34");
        EXPECT_EQ(p["channel"], "微信");
        EXPECT_EQ(p["staff_id"], 11);
        // Mode 1 hides the hours row and sends 0; mode 0 sends the 3 that was typed.
        EXPECT_EQ(p["lesson_times"], k.mode == 0 ? 3 : 0);
        EXPECT_EQ(p["begin_date"], today.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        EXPECT_EQ(p["app"], k.app);
        EXPECT_EQ(p["note"], "暑假班");
        EXPECT_TRUE(toastTexts().contains(QStringLiteral("报名成功")));
        // A successful enrolment is followed by a fetch of the member, whose reply opens the panel
        // on the tab for the mode.
        waitIdle("memberGet");
        settle();
        EXPECT_FALSE(root->findChild<ApplyClassesDialog*>()) << k.mode;
        ASSERT_TRUE(infoDialog()) << k.mode;
        EXPECT_EQ(infoDialog()->shownTab(), k.tab);
        // The panel the "memberGet" reply reopened lies under the
        // toast, which is seen (and takes the taps) until it ends.
        ASSERT_EQ(toastTexts().size(), 1) << k.mode;
        EXPECT_EQ(toastTexts().last(), QStringLiteral("报名成功"));
        EXPECT_TRUE(toastSeenOnTop(toasts().last())) << k.mode;
        if (k.mode == 0) screenshot::save(root.get(), QStringLiteral("members_enrolled_toast_over_panel"));
    }
}

TEST_F(MembersPageTest, AnEnrolmentStopsAtTheFirstMissingEntryAndSendsNothing) {
    openPage();
    tapRowAt(1, &MembersTableRow::payLink);
    waitIdle("memberEnrollFilter");
    settle();
    auto* dialog = root->findChild<ApplyClassesDialog*>();
    ASSERT_TRUE(dialog);
    tapOn(dialog->confirmButton());
    // The missing course type is reported alone, in a toast. The amount and the dates are checked
    // only once a type has been chosen, and then both error lines appear together.
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("请选择课程类型")));
    EXPECT_FALSE(dialog->amountErrorLine()->isVisible());
    dismissToasts();
    tapOn(dialog->trialChoice(1));
    tapOn(dialog->confirmButton());
    EXPECT_TRUE(dialog->amountErrorLine()->isVisible()) << "the amount starts at 0";
    EXPECT_TRUE(dialog->dateErrorLine()->isVisible());
    pickDay(dialog->dateField(true), QDate::currentDate());
    EXPECT_FALSE(dialog->dateErrorLine()->isVisible()) << "a pick takes the line away, the end still missing";
    EXPECT_EQ(sent("memberEnroll"), 0);

    // Closing the page while a calendar is open takes the calendar along.
    tapOn(dialog->dateField(false));
    // A QPointer turns null when its widget is deleted, which makes the check after the dismissal
    // possible; a plain pointer would dangle.
    QPointer<CalendarMonthView> calendar = dialog->dateField(false)->calendar();
    ASSERT_TRUE(calendar);
    MemberDialogManager::instance().dismissAllMemberDialog();
    settle();
    EXPECT_FALSE(calendar) << "no calendar outlives its dialog";
    EXPECT_EQ(sent("memberEnroll"), 0);
}

TEST_F(MembersPageTest, FollowsAChangeOfTheScreenUnits) {
    openPage();
    ASSERT_FALSE(page->rows().isEmpty());
    auto* title = page->findChild<QLabel*>(QStringLiteral("membersTitle"));
    ASSERT_TRUE(title);
    EXPECT_EQ(page->phaseRow()->height(), 30);
    EXPECT_EQ(page->header()->height(), 40);
    EXPECT_EQ(page->rows().first()->height(), 56);
    const QStringList before = names();

    // Half of 1920x1080 in both directions, so every size halves: the phase row from 30 to 15, the
    // header from 40 to 20, a row from 56 to 28. The rows are read again afterwards instead of
    // being kept from before the change.
    ScreenUtil::instance().setWindowSize(QSize(960, 540));
    settle();
    EXPECT_EQ(title->font().pixelSize(), 10);
    EXPECT_EQ(page->phaseRow()->height(), 15);
    EXPECT_EQ(page->phaseRow()->addButton()->size(), QSize(60, 15));
    EXPECT_EQ(page->header()->height(), 20);
    ASSERT_FALSE(page->rows().isEmpty());
    EXPECT_EQ(page->rows().first()->height(), 28);
    EXPECT_EQ(names(), before);
    EXPECT_EQ(chipTexts(), (QStringList{"意向客户 1", "已体验 1", "正式学员 3", "已流失 1"}));
    // ScreenUtil is shared by the whole process, so the size is put back for the tests that
    // follow.
    ScreenUtil::instance().setWindowSize(QSize(1920, 1080));
}

TEST_F(MembersPageTest, TheHeaderTextsFollowAChangeOfTheScreenUnits) {
    openPage();
    // These two pointers are used again after both size changes, so the header has to restyle its
    // cells in place and not replace them.
    auto* record = qobject_cast<MembersCellText*>(page->header()->cell(kRecord));
    auto* order = qobject_cast<OrderHeaderCell*>(page->header()->orderCell());
    ASSERT_TRUE(record && order);
    EXPECT_EQ(record->style().font.pixelSize(), 14);
    EXPECT_EQ(order->title()->font().pixelSize(), 14);

    ScreenUtil::instance().setWindowSize(QSize(960, 540));
    settle();
    EXPECT_EQ(record->style().font.pixelSize(), 7) << "a title cell";
    EXPECT_EQ(order->title()->font().pixelSize(), 7) << "the order cell's title";
    EXPECT_EQ(page->header()->height(), 20);
    ASSERT_FALSE(page->rows().isEmpty());
    auto* phone = qobject_cast<MembersCellText*>(page->rows().first()->cell(kPhone));
    ASSERT_TRUE(phone);
    EXPECT_EQ(phone->style().font.pixelSize(), 7);
    // Header and rows work out their columns separately, so their left edges must still agree at
    // the smaller size.
    EXPECT_EQ(page->header()->cellRect(kRecord).left(), page->rows().first()->cellRect(kRecord).left());
    ScreenUtil::instance().setWindowSize(QSize(1920, 1080));
    settle();
    // The way back is checked too: the font grows from 7 to 14 again on the same cell.
    EXPECT_EQ(record->style().font.pixelSize(), 14);
}
