/*
 * Fills the tab with fixed rows at the start and passes the way to the classes on to the dialog
 * manager.
 */
#include "pages/members/dialog/information/applied_classes_double_teacher/applied_class_dt_controller.h"

#include "pages/members/provider/member_dialog_manager.h"

void AppliedClassDtController::onInit() {
    // The two rows cover both cases the page draws: a trial enrolment with a class, and an
    // ordinary one whose empty `className` means no class.
    enrollRows.assign({
        {.name = QStringLiteral("测试七数培"), .payTime = QStringLiteral("2027-8-9"),
         .className = QStringLiteral("暑假一班（2/10）"), .trial = 1},
        {.name = QStringLiteral("测试七数培"), .payTime = QStringLiteral("2027-8-9"), .className = {}, .trial = 0},
    });
}

void AppliedClassDtController::toSeeClassDetail(const std::function<void()>& toClasses) {
    MemberDialogManager::instance().leaveForClasses(toClasses);
}
