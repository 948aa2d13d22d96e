/*
 * Follows the class link in a member's double-teacher tab to the class page, twice in a row. Each
 * round goes from the rail to the members page, opens the member panel from the first row,
 * switches the tab and taps the link. Both rounds must end on the same page with the same
 * controller, and the class list must have been requested once in all.
 */
#include "common/widget/tap_area.h"
#include "home_window_fixture.h"
#include "pages/double_teacher_class/double_teacher_class_controller.h"
#include "pages/members/dialog/information/applied_classes_double_teacher/applied_class_dt_page.h"
#include "pages/members/dialog/information/record_table.h"
#include "pages/members/dialog/member_info_dialog.h"
#include "pages/members/dialog/member_info_tab_bar.h"
#include "pages/members/members_page_style.h"
#include "pages/members/members_table_row.h"

namespace {

// The double-teacher tab's "查看班级" in the member panel of the members page.
class SeeClassDetailTest : public HomeWindowTest {
protected:
    // Needs show() first, since the rail is tapped. A missing row or panel gives null, which the
    // caller's ASSERT_TRUE reports.
    AppliedClassDtPage* openDoubleTeacherTab() {
        MembersPage* members = showMembers();
        if (!members || members->rows().isEmpty()) return nullptr;
        tapOn(members->rows().first()->cell(MembersStyle::kRecord));
        waitAll();
        MemberInfoDialog* info = shownDialog<MemberInfoDialog>();
        if (!info) return nullptr;
        MemberInfoTabBar* bar = info->tabBar();
        // titleRect() is in the coordinates of the bar's content, so its centre is mapped to the
        // host view before the tap.
        tapAt(bar->content()->mapTo(host.view.get(), bar->titleRect(3).center()));
        return info->findChild<AppliedClassDtPage*>();
    }
    static TapArea* link(QWidget* row) { return row->findChild<TapArea*>(QStringLiteral("rowLink")); }
};

TEST_F(SeeClassDetailTest, SeeingAClassTwiceShowsTheClassPageWithOneControllerLoadedOnce) {
    show();
    // The position checked below means something only if the menu has the double-teacher entry.
    ASSERT_GE(doubleTeacherPosition(), 0);
    QPointer<DoubleTeacherClassController> first;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        AppliedClassDtPage* tab = openDoubleTeacherTab();
        ASSERT_TRUE(tab);
        ASSERT_FALSE(tab->table()->rows().isEmpty());
        tapOn(link(tab->table()->rows()[0]));
        waitAll();
        EXPECT_FALSE(shownDialog<MemberInfoDialog>()) << "the member panel closed";
        EXPECT_TRUE(MemberDialogManager::instance().dialogEntries().isEmpty());
        EXPECT_EQ(shownPosition(), doubleTeacherPosition());
        auto* classes = registry().find<DoubleTeacherClassController>();
        ASSERT_TRUE(classes);
        if (!first) first = classes;
        EXPECT_EQ(classes, first.data()) << "one controller for the run";
        // Still 1 in the second round: coming back to the page does not load the list again.
        EXPECT_EQ(sharedDouble().requestsFor("astClassList").size(), 1);
        // The new-class entry and the fixture's two classes.
        EXPECT_EQ(classes->classList.size(), 3);
    }
}

}  // namespace
