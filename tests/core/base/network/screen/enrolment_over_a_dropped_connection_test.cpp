// The enrolment form when the service closes the connection its save went
// out on without answering: one tap is one enrolment at the service, the
// form stays with everything typed in it, and only the next tap sends again.

#include "common/widget/button_submit.h"
#include "common/widget/calendar_month_view.h"
#include "common/widget/input_text_field.h"
#include "common/widget/members_select_pop.h"
#include "common/widget/pop_field.h"
#include "common/widget/radio_select.h"
#include "common/widget/tap_area.h"
#include "pages/members/dialog/apply_classes_dialog/apply_classes_dialog.h"
#include "pages/members/dialog/apply_classes_dialog/validity_date_field.h"
#include "pages/members/dialog/dialog_fixture.h"
#include "pages/members/members_controller.h"

#include <QLineEdit>

namespace {

class EnrolmentOverADroppedConnectionTest : public DialogFlowTest {
protected:
    ApplyClassesDialog* openFilledForm() {
        members = registry().put<MembersController>();
        waitIdle();
        auto member = std::make_shared<model::members::Members>();
        member->id = 1001;
        member->name = QStringLiteral("李思源");
        stack().showApplyClassesDialog(nullptr, area, members, member, {.onSuccess = [this](int) { ++successes; }});
        waitIdle("memberEnrollFilter");
        settle();
        ApplyClassesDialog* form = shown<ApplyClassesDialog>();
        if (!form) return nullptr;
        tapOn(form->modeChip(1));
        tapOn(form->trialChoice(0));
        retype(qobject_cast<QLineEdit*>(form->amountInput()->editor()), QStringLiteral("1280"));
        const QDate today = QDate::currentDate();
        for (bool start : {true, false}) {
            QTest::qWait(PopField::kReopenGuardMs);
            tapOn(form->dateField(start));
            CalendarMonthView* calendar = form->dateField(start)->calendar();
            if (!calendar) return nullptr;
            tapAt(calendar, calendar->dayRect(today).center());
        }
        QTest::qWait(PopField::kReopenGuardMs);
        pickRow(form->channelSelect(), 1);
        QTest::qWait(PopField::kReopenGuardMs);
        pickRow(form->staffSelect(), 0);
        form->noteInput()->editor()->setFocus();
        typeText(form->noteInput()->editor(), QStringLiteral("暑假班"));
        return form;
    }

    MembersController* members = nullptr;
    int successes = 0;
};

TEST_F(EnrolmentOverADroppedConnectionTest, OneTapIsOneEnrolmentAndTheFormKeepsWhatWasTyped) {
    ApplyClassesDialog* form = openFilledForm();
    ASSERT_TRUE(form);
    const QString channel = form->channelSelect()->shownText();
    ServiceDouble::Scripted hungUp;
    hungUp.closeWithoutReply = true;
    service->script("memberEnroll", hungUp);

    tapOn(form->confirmButton());
    waitIdle("memberEnroll");
    // Long enough for a resend: the stack's own came within milliseconds.
    QTest::qWait(300);
    settle();
    EXPECT_EQ(sent("memberEnroll"), 1) << toastTexts().join(' ').toStdString();
    ASSERT_EQ(shown<ApplyClassesDialog>(), form);
    EXPECT_EQ(form->state().courseMode, 1);
    EXPECT_EQ(form->amountInput()->text(), QStringLiteral("1280"));
    EXPECT_EQ(form->channelSelect()->shownText(), channel);
    EXPECT_EQ(form->noteInput()->text(), QStringLiteral("暑假班"));
    EXPECT_FALSE(toastTexts().contains(QStringLiteral("报名成功")));
    EXPECT_EQ(successes, 0);

    // The retry is the user's tap, and it is sent once.
    dismissToasts();
    tapOn(form->confirmButton());
    waitIdle("memberEnroll");
    EXPECT_EQ(sent("memberEnroll"), 2);
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("报名成功"))) << toastTexts().join(' ').toStdString();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(service->requestsFor("memberEnroll").last().param["note"], "暑假班");
}

}  // namespace
