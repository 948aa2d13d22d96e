// A member dialog closed and opened again before its first load answered:
// the new dialog waits for the name and shows its own lists, for every kind
// of dialog and every list its opening loads.

#include "pages/members/dialog/dialog_fixture.h"
#include "pages/members/dialog/multiple_schedule_classes/multiple_schedule_classes_controller.h"
#include "pages/members/dialog/multiple_schedule_classes/multiple_schedule_classes_dialog.h"
#include "pages/members/dialog/schedule_classes/schedule_classes_controller.h"
#include "pages/members/dialog/schedule_classes/schedule_classes_dialog.h"
#include "pages/members/dialog/schedule_classes_word/edit_schedule_classes_word_controller.h"
#include "pages/members/dialog/schedule_classes_word/edit_schedule_classes_word_dialog.h"
#include "pages/members/dialog/schedule_classes_word/schedule_classes_word_controller.h"
#include "pages/members/dialog/schedule_classes_word/schedule_classes_word_dialog.h"
#include "pages/members/provider/common_member_detail_show.h"
#include "pages/members/provider/member_dialog_manager.h"
#include "schedule_classes/schedule_fixture.h"
#include "schedule_classes_word/word_plan_fixture.h"

namespace {

using schedule_test::boardMember;

// Each test hands reopenWhile() the service call to slow down and a function that opens its
// dialog, then checks the lists of the dialog left on show.
class ReopenedDialogsTest : public DialogFlowTest {
protected:
    // Opens, lets the slow call of `func` go out, closes the dialog and
    // opens it again at once; then waits for every load to answer.
    void reopenWhile(const char* func, const std::function<void()>& open) {
        // The delay gives the dialog time to be closed and reopened while the first request is
        // still unanswered.
        service->script(func, delayed(300));
        open();
        // Closing any sooner could mean that no request was on its way, and the case under test
        // would not arise. The count is absolute, so the call must not have been made before in
        // the same test.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sent(func) == 1; }, 5000)) << func;
        stack().dismissAllMemberDialog();
        settle();
        open();
        // The second dialog has to send its own request instead of living off the answer meant for
        // the closed one.
        EXPECT_TRUE(QTest::qWaitFor([&] { return sent(func) == 2; }, 5000)) << func << " asked again";
        waitIdle();
        settle();
    }
};

TEST_F(ReopenedDialogsTest, TheSchedulingDialogLoadsItsScheduleTextbooksAndLessons) {
    for (const char* func : {"memberScheduleGet", "memberScheduleFilter", "memberScheduleFilterLesson"}) {
        // reopenWhile() counts requests from zero up to 1 and then 2, so the counts of the
        // previous round must be gone.
        service->reset();
        reopenWhile(func, [&] {
            CommonMemberDetailShow::toScheduleClasses(area, schedule_test::enrolment(5001), boardMember(), {}, {});
        });
        ScheduleClassesDialog* dialog = shown<ScheduleClassesDialog>();
        ASSERT_TRUE(dialog) << func;
        ScheduleClassesController* c = dialog->controller();
        // Each check depends on a different answer: the schedule itself, the textbooks, then the
        // lessons. Whichever call was slow, the others must have come through too.
        EXPECT_TRUE(c->isSchedule()) << func;
        EXPECT_EQ(c->classesVersions.size(), 3) << func;
        EXPECT_FALSE(c->classesLessons.isEmpty()) << func;
        EXPECT_FALSE(c->newLessons.isEmpty()) << func;
        // The answer for the closed dialog must not surface as an error message over the new one.
        EXPECT_TRUE(toastTexts().isEmpty() && resultTexts().isEmpty()) << func;
        // The next round starts without a dialog, so its own first opening is what sends request
        // number 1.
        stack().dismissAllMemberDialog();
        settle();
    }
}

TEST_F(ReopenedDialogsTest, TheBatchDialogLoadsItsTextbooks) {
    reopenWhile("memberScheduleFilter", [&] {
        // Two enrolments are scheduled together here, and the textbooks are the one list this
        // opening is tested for.
        stack().showMultipleScheduleClassesDialog(nullptr, {schedule_test::enrolment(5002), schedule_test::enrolment(5003)},
                                                  area, QStringLiteral("李思源、王小明"), {});
    });
    MultipleScheduleClassesDialog* dialog = shown<MultipleScheduleClassesDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->controller()->classesVersions.size(), 3);
    EXPECT_FALSE(dialog->controller()->classesTerms.isEmpty());
}

TEST_F(ReopenedDialogsTest, TheWordPlanDialogLoadsItsStages) {
    reopenWhile("memberWordPlanFilter", [&] {
        CommonMemberDetailShow::toScheduleClassesWord(area, word_plan_fixture::order(), boardMember(), {}, {});
    });
    ScheduleClassesWordDialog* dialog = shown<ScheduleClassesWordDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->controller()->stages.isEmpty());
    // Once the stages are in, the first one is chosen without any tap.
    EXPECT_EQ(dialog->controller()->stageIndex(), 0);
}

TEST_F(ReopenedDialogsTest, TheWordPlanEditingDialogLoadsItsPlan) {
    reopenWhile("memberWordPlanGet", [&] {
        CommonMemberDetailShow::toEditScheduleClassesWord(area, word_plan_fixture::package(), boardMember(), {}, {});
    });
    EditScheduleClassesWordDialog* dialog = shown<EditScheduleClassesWordDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->controller()->weekModelList.size(), 7);
    // The package's name comes through as well, so the dialog has more than its list of week
    // entries to show.
    EXPECT_FALSE(dialog->controller()->packageText("name").isEmpty());
}

}  // namespace
