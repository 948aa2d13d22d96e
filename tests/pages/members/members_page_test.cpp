#include "members_fixture.h"

#include "common/widget/pagination.h"
#include "common/widget/pagination_button.h"
#include "common/widget/button_submit.h"
#include "common/widget/input_text_field.h"
#include "pages/members/dialog/add_member_dialog.h"
#include "pages/members/dialog/member_info_dialog.h"
#include "pages/members/members_page.h"
#include "pages/members/members_page_style.h"
#include "pages/members/members_phase_row.h"
#include "pages/members/members_table_header.h"
#include "pages/members/members_table_row.h"
#include "pages/home/home_page_table.h"
#include "pages/members/provider/member_dialog_manager.h"
#include "pages/members/provider/member_result_toast.h"
#include "pages/members/provider/members_filter_pop.h"
#include "pages/members/provider/members_select_menu_list.h"
#include "support/screenshot.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

using namespace MembersStyle;

class MembersPageTest : public MembersTest {
protected:
    void SetUp() override {
        MembersTest::SetUp();
        HomeSearchController::pickedMember.reset();
    }
    void TearDown() override {
        delete page;
        settle();
        HomeSearchController::pickedMember.reset();
        MembersTest::TearDown();
    }
    void openPage() {
        const int before = lists();
        showPageToFirstFrame();
        waitLists(before + 1);
    }
    // Shows the page and returns right after its first frame, when it
    // registers its controller: the moment its delayed work counts from.
    void showPageToFirstFrame() {
        page = new MembersPage(root.get());
        page->setGeometry(QRect(200, 100, 1700, 960));
        page->show();
        OverlayLayer::of(root.get())->raise();
        ASSERT_TRUE(QTest::qWaitFor([] { return registry().isRegistered<MembersController>(); }, 5000));
    }
    QStringList chipTexts() const {
        QStringList out;
        for (QWidget* chip : page->phaseRow()->chips()) out.append(MembersPhaseRow::chipText(chip));
        return out;
    }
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
    bool paginationShown() const { return page->pagination()->isVisibleTo(page); }
    // The next `replies` lists answer with 10 of 25 members on 3 pages.
    void scriptThreePages(int replies) {
        DJson rows = DJson::array();
        for (int i = 0; i < 10; ++i) rows.push_back({{"id", 2000 + i}, {"name", "学员" + std::to_string(i)}});
        for (int i = 0; i < replies; ++i)
            service->script("memberList", withEntry(DJson{{"data", {{"total", 25}, {"total_page", 3}, {"members", rows}}}}));
    }
    MembersFilterPop* filter(int column) const { return page->header()->filter(column); }
    void pickInFilter(int column, int row) {
        MembersFilterPop* f = filter(column);
        tapAt(f, QPoint(f->fieldRect().left() + 8, f->fieldRect().center().y()));
        MembersSelectMenuList* list = f->menuList();
        ASSERT_NE(list, nullptr);
        tapAt(list->viewport(), list->rowRect(row).center());
    }
    MemberInfoDialog* infoDialog() const { return root->findChild<MemberInfoDialog*>(); }
    bool recorded(const QString& tag) const {
        return MemberDialogManager::instance().dialogEntries().contains(tag);
    }
    void tapRowAt(int index, QWidget* (MembersTableRow::*part)() const = nullptr) {
        MembersTableRow* row = page->rows().value(index);
        ASSERT_TRUE(row);
        tapOn(part ? (row->*part)() : row->cell(kRecord));
    }

    AddMemberDialog* addForm() const { return root->findChild<AddMemberDialog*>(); }
    QList<MemberResultToast*> resultToasts() const { return root->findChildren<MemberResultToast*>(); }

    MembersPage* page = nullptr;
};

TEST_F(MembersPageTest, OpensOnTheFirstPhaseWithEveryMemberRowAndThePageBar) {
    openPage();
    EXPECT_EQ(chipTexts(), (QStringList{"意向客户 1", "已体验 1", "正式学员 3", "已流失 1"}));
    EXPECT_EQ(chosenChip(), 0);
    // The first request names no phase, so every member shows, newest first.
    EXPECT_EQ(names(), (QStringList{"王子轩", "李思源", "张雨涵", "刘浩然", "周欣怡", "陈一诺"}));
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
    page->controller()->onSelectPhases(3);
    waitLists(2);
    ASSERT_EQ(page->rows().size(), 1);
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
    pickInFilter(kGrade, 4);
    waitLists(3);
    EXPECT_EQ(lastParam("memberList")["grade"], 5);
    EXPECT_EQ(lastParam("memberList")["page"], 1);
    EXPECT_EQ(filter(kGrade)->shownText(), "五年级");
    EXPECT_EQ(names(), QStringList{"李思源"});

    tapOn(filter(kGrade)->icon());
    waitLists(4);
    EXPECT_EQ(lastParam("memberList")["grade"], nullptr);
    EXPECT_EQ(filter(kGrade)->shownText(), "年级");
    EXPECT_EQ(filter(kGrade)->status()(), MembersFilterPop::kIdle);
    EXPECT_EQ(names().size(), 3);
}

TEST_F(MembersPageTest, TwoTapsOnTheOrderCellRestoreTheArrowAndKeepThePage) {
    scriptThreePages(3);
    openPage();
    page->controller()->page = 2;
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
    EXPECT_EQ(sent("memberGet"), 2);
    EXPECT_FALSE(infoDialog());
}

TEST_F(MembersPageTest, AMemberPickedInTheSearchBoxOpensAtOnceWhileThePageIsOpen) {
    openPage();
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
    EXPECT_EQ(sent("memberGet"), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sent("memberGet") == 1; }, 5000));
    // A busy machine only makes the wait longer; a coarse timer may end it
    // up to 5% early.
    EXPECT_GE(sinceFirstFrame.elapsed(), 250);
    waitIdle("memberGet");
    ASSERT_TRUE(infoDialog());
    EXPECT_EQ(infoDialog()->member()->id, 1005);
}

TEST_F(MembersPageTest, APickClearedBeforeTheDelayOpensNothing) {
    auto picked = std::make_shared<MembersController::Members>();
    picked->id = 1005;
    HomeSearchController::pickedMember = picked;
    showPageToFirstFrame();
    HomeSearchController::pickedMember.reset();
    waitLists(1);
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
    EXPECT_EQ(lastParam("memberList")["phase"], nullptr);
    EXPECT_EQ(lastParam("memberList")["grade"], nullptr);
    EXPECT_EQ(chosenChip(), 0);
    EXPECT_EQ(filter(kGrade)->shownText(), "年级");
    EXPECT_EQ(page->controller()->page(), 1);
    EXPECT_TRUE(page->controller()->orderDesc());
}

TEST_F(MembersPageTest, AnAddedLeadShowsTheResultToastAndTheListStartsOver) {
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
        const int listsAtStart = lists();
        tapOn(page->phaseRow()->chips().at(2));
        waitLists(listsAtStart + 1);
        if (k.reply) service->script("memberAdd", withEntry(*k.reply));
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
        EXPECT_FALSE(addForm()) << k.what;
        const auto toasts = resultToasts();
        ASSERT_EQ(toasts.size(), 1) << k.what;
        EXPECT_EQ(toasts.at(0)->text(), QString::fromUtf8(k.toast)) << k.what;
        EXPECT_EQ(toasts.at(0)->isSuccess(), k.success) << k.what;
        EXPECT_EQ(lastParam("memberAdd")["grade_id"], 3) << k.what;
        if (k.success) {
            waitLists(listsBefore + 1);
            EXPECT_EQ(lastParam("memberList")["phase"], "1") << "back on the first phase";
            EXPECT_EQ(chosenChip(), 0);
            EXPECT_EQ(names().value(0), "孙悦");
        } else {
            settle();
            EXPECT_EQ(lists(), listsBefore) << "nothing reloads after a refusal";
            EXPECT_EQ(chosenChip(), 2);
        }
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
    page = qobject_cast<MembersPage*>(built);
    ASSERT_TRUE(page);
    waitLists(before + 1);
    entry->refresh();
    waitLists(before + 2);
    EXPECT_EQ(lists(), before + 2);
}

}  // namespace
