// The enrolment form as a user meets it: the validity calendar over the
// form, the amount field's input, and a form reopened before its lists came.

#include "common/widget/button_submit.h"
#include "common/widget/input_text_field.h"
#include "common/widget/members_select_pop.h"
#include "common/widget/radio_select.h"
#include "common/widget/tap_area.h"
#include "pages/members/dialog/apply_classes_dialog/apply_classes_dialog.h"
#include "pages/members/dialog/apply_classes_dialog/validity_date_field.h"
#include "pages/members/dialog/dialog_fixture.h"
#include "common/widget/form_error_line.h"
#include "pages/members/members_controller.h"
#include "common/widget/calendar_month_view.h"
#include "pages/members/provider/member_dialog_manager.h"
#include "../schedule_classes/schedule_fixture.h"
#include "support/screenshot.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

namespace {

using schedule_test::boardMember;

// Opens the form through the same stack call its users go through. The callbacks handed over do
// nothing but count, so a test can tell a success or a way back from a form that merely stayed
// open.
class ApplyClassesFormTest : public DialogFlowTest {
protected:
    // The controller has to be in the registry before show() passes it on, and the wait lets calls
    // already under way finish before a test scripts or counts its own.
    void SetUp() override {
        DialogFlowTest::SetUp();
        members = registry().put<MembersController>();
        waitIdle();
    }
    // Returns as soon as the form is asked for, with its lists still to come. The reopening test
    // depends on that gap; the other tests go through open().
    void show() {
        stack().showApplyClassesDialog(nullptr, area, members, boardMember(), {.onSuccess = [this](int) { ++successes; }},
                                       [this] { ++backs; });
    }
    // Waits for the memberEnrollFilter answer and a settled layout, so the rows are filled and the
    // positions taken for taps are final. Gives null when no form is shown, hence the ASSERT_TRUE
    // after each call.
    ApplyClassesDialog* open() {
        show();
        waitIdle("memberEnrollFilter");
        settle();
        return shown<ApplyClassesDialog>();
    }
    // The cast gives null when the editor is not a QLineEdit.
    QLineEdit* amountEditor(ApplyClassesDialog* form) const {
        return qobject_cast<QLineEdit*>(form->amountInput()->editor());
    }
    // Taps by point go through the root window, so the centre is mapped into its coordinates.
    // Whatever lies on top at that point receives the tap, which is what the calendar test needs.
    QPoint centreOf(QWidget* widget) const { return widget->mapTo(root.get(), widget->rect().center()); }

    MembersController* members = nullptr;
    int successes = 0;
};

// While the calendar is open a tap beside it only closes it: nothing under
// the tap acts, and the form keeps every entry.
TEST_F(ApplyClassesFormTest, ATapBesideTheOpenCalendarOnlyClosesIt) {
    ApplyClassesDialog* form = open();
    ASSERT_TRUE(form);
    tapOn(form->trialChoice(1));
    retype(amountEditor(form), QStringLiteral("100"));
    // Each point is a function, worked out at the moment of its tap and not when the list is
    // built, so it follows the layout of that round.
    const QList<std::pair<const char*, std::function<QPoint()>>> beside{
        {"the dimmed page", [&] { return scrimPoint(); }},
        {"another mode chip", [&] { return centreOf(form->modeChip(1)); }},
        {"the other trial choice", [&] { return centreOf(form->trialChoice(0)); }},
        {"确认", [&] { return centreOf(form->confirmButton()); }},
        {"the other date field", [&] { return centreOf(form->dateField(false)); }},
        {"the form's empty space", [&] { return form->mapTo(root.get(), QPoint(form->width() - 10, 60)); }},
    };
    for (const auto& [name, point] : beside) {
        // The previous round has just closed this same field. The wait outlasts PopField's
        // kReopenGuardMs by 20 ms before the field is tapped again.
        QTest::qWait(PopField::kReopenGuardMs + 20);
        tapOn(form->dateField(true));
        ASSERT_TRUE(form->dateField(true)->calendar()) << name;
        if (QString::fromUtf8(name) == QStringLiteral("the dimmed page"))
            screenshot::save(root.get(), QStringLiteral("apply_classes_calendar_before_outside_tap"));
        tapAt(point());
        settle();
        // This must be an ASSERT: if the tap had closed the form, the lines below would read
        // through a pointer to a form that is gone.
        ASSERT_EQ(shown<ApplyClassesDialog>(), form) << name;
        EXPECT_FALSE(form->dateField(true)->calendar()) << name;
        EXPECT_FALSE(form->dateField(true)->isOpen()) << name;
        EXPECT_FALSE(form->dateField(false)->isOpen()) << name;
        // These are the values set before the loop. A tap let through would show here: the mode
        // chip would make courseMode 1, and the other trial choice would make trial 0.
        EXPECT_EQ(form->state().courseMode, 0) << name;
        EXPECT_EQ(form->state().trial, 1) << name;
        EXPECT_EQ(form->amountInput()->text(), QStringLiteral("100")) << name;
        EXPECT_FALSE(form->dateErrorLine()->isVisible()) << name << ": no confirm ran";
        EXPECT_TRUE(toastTexts().isEmpty()) << name;
    }
    EXPECT_EQ(backs, 0);
    EXPECT_EQ(sent("memberEnroll"), 0);

    // With the calendar closed the same taps act again.
    tapOn(form->modeChip(1));
    EXPECT_EQ(form->state().courseMode, 1);
    // The same point that merely closed the calendar in the first round now closes the form and
    // runs the back callback, so backs goes from 0 to 1.
    tapAt(scrimPoint());
    settle();
    EXPECT_EQ(shown<ApplyClassesDialog>(), nullptr);
    EXPECT_EQ(backs, 1);
}

// Typing and pasting are cut differently. Typed keys are judged one by one, so in "1.2.3" the
// second point is dropped and the 3 after it still lands, giving "1.23". A paste keeps its leading
// part: "66.5元" gives "66.5", and "元12" gives nothing because its first character already fails.
TEST_F(ApplyClassesFormTest, TheAmountKeepsTheLeadingPartThatReadsAsAnAmount) {
    ApplyClassesDialog* form = open();
    ASSERT_TRUE(form);
    struct Case {
        const char* name;
        QString typed;   // keys, one by one, into an emptied field
        // Null, not just empty, marks a case as typed; the loop picks the way of entry with
        // isNull().
        QString pasted;  // or a paste into it
        QString shown;
    };
    const QList<Case> cases{
        {"a lone point", QStringLiteral("."), {}, QStringLiteral(".")},
        {"a point first", QStringLiteral(".5"), {}, QStringLiteral(".5")},
        {"a third decimal", QStringLiteral("12.345"), {}, QStringLiteral("12.34")},
        {"a second point", QStringLiteral("1.2.3"), {}, QStringLiteral("1.23")},
        {"a letter", QStringLiteral("8a"), {}, QStringLiteral("8")},
        {"a paste with three decimals", {}, QStringLiteral("12.345"), QStringLiteral("12.34")},
        {"a paste with a tail", {}, QStringLiteral("66.5元"), QStringLiteral("66.5")},
        {"a paste of no amount", {}, QStringLiteral("元12"), QString()},
    };
    QLineEdit* editor = amountEditor(form);
    ASSERT_TRUE(editor);
    for (const Case& c : cases) {
        // Starts each case from an empty field, since text left by the case before would change
        // which keys are accepted.
        retype(editor, QString());
        if (!c.pasted.isNull()) {
            // Goes through the real clipboard and the paste shortcut, so the text passes the
            // editor's own input handling as a user's paste does.
            QGuiApplication::clipboard()->setText(c.pasted);
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        } else {
            typeText(editor, c.typed);
        }
        EXPECT_EQ(form->amountInput()->text(), c.shown) << c.name;
    }

    // What may be sent is still decided at confirm: a lone point is no amount.
    tapOn(form->trialChoice(1));
    // The trial choice above has to come first: confirm stops at a missing one before it marks the
    // amount, and the inline error would stay hidden.
    retype(editor, QStringLiteral("."));
    tapOn(form->confirmButton());
    EXPECT_TRUE(form->amountErrorLine()->isVisible());
    EXPECT_EQ(sent("memberEnroll"), 0);
}

TEST_F(ApplyClassesFormTest, TheDateFieldsAre130By35) {
    ApplyClassesDialog* form = open();
    ASSERT_TRUE(form);
    for (bool start : {true, false}) EXPECT_EQ(form->dateField(start)->size(), QSize(130, 35)) << start;
}

// A form opened again while the last one's lists are on their way waits for
// them and shows its own.
TEST_F(ApplyClassesFormTest, AFormReopenedBeforeItsListsCameStillShowsThem) {
    // The delay holds the first form's answer back for 300 ms, long enough for the second form to
    // open while it is still pending.
    service->script("memberEnrollFilter", delayed(300));
    show();
    // Makes sure the first request has really left before the form is opened again; otherwise
    // there would be no earlier answer to overlap with.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sent("memberEnrollFilter") == 1; }, 5000));
    show();
    ApplyClassesDialog* form = shown<ApplyClassesDialog>();
    ASSERT_TRUE(form);
    // The second form has to ask for itself and not rely on the request of the form it replaced.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sent("memberEnrollFilter") == 2; }, 5000));
    waitIdle("memberEnrollFilter");
    settle();
    ASSERT_EQ(shown<ApplyClassesDialog>(), form);
    // Nothing was picked in this test, so both texts can come only from the lists filling the
    // first row of the second form.
    EXPECT_EQ(form->rowSelect(0, 0)->shownText(), QStringLiteral("数学"));
    EXPECT_EQ(form->rowSelect(0, 1)->shownText(), QStringLiteral("初一"));
}

// A staff member without a name is listed as "--"; chosen, the field shows
// the prompt, and the choice is still the one sent.
TEST_F(ApplyClassesFormTest, AStaffMemberWithoutANameShowsThePromptOnceChosen) {
    // Changes the staff list alone and keeps the rest of the fixture's answer, so the members page
    // data still loads as usual.
    ServiceDouble::Json data = (*service->fixture("memberList"))["data"];
    data["staffs"] = ServiceDouble::Json::parse(R"([{"id": 11, "name": "王丽"}, {"id": 99}])");
    service->script("memberList", withEntry({{"data", data}}));
    // The controller loads the changed list before the form opens, so that the form is built with
    // the two staff entries.
    members->loadData();
    waitIdle("memberList");
    ApplyClassesDialog* form = open();
    ASSERT_TRUE(form);
    auto* staff = form->findChild<MembersSelectPop*>(QStringLiteral("staffSelect"));
    ASSERT_TRUE(staff);
    EXPECT_EQ(staff->args().itemText(1), QStringLiteral("--"));
    pickRow(staff, 1);
    EXPECT_EQ(staff->shownText(), QStringLiteral("请选择"));
    // Picking the named entry next shows that the prompt came from the missing name and not from a
    // pick that failed.
    pickRow(staff, 0);
    EXPECT_EQ(staff->shownText(), QStringLiteral("王丽"));
}

}  // namespace
