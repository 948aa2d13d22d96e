/*
 * Hands the class list two fixed entries in onInit, identical except for their names, 测试暑假0班 and
 * 测试暑假1班, and lets toCreateClass pass its callback on to the shared MemberDialogManager instead of
 * running it itself.
 */
#include "pages/members/dialog/dt_join_class/dt_join_class_controller.h"

#include "pages/members/provider/member_dialog_manager.h"

namespace {
constexpr int kSampleClasses = 2;
}

void DtJoinClassDialogController::onInit() {
    QList<Json> classes;
    for (int i = 0; i < kSampleClasses; ++i) {
        classes.append(Json{{"className", "测试暑假" + std::to_string(i) + "班"},
                            {"type", "七数培 暑期"},
                            {"num", 8},
                            {"teacher", "周明远"},
                            {"classTime", "2025-07-07"}});
    }
    classList.assign(classes);
}

void DtJoinClassDialogController::toCreateClass(const std::function<void()>& toClasses) {
    MemberDialogManager::instance().leaveForClasses(toClasses);
}
