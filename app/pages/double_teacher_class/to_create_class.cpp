#include "pages/double_teacher_class/to_create_class.h"

#include "core/state/controller_registry.h"
#include "pages/double_teacher_class/double_teacher_class_controller.h"
#include "pages/home/home_controller.h"
#include "pages/home/home_page_table.h"
#include "pages/members/provider/member_dialog_manager.h"

namespace double_teacher_class {

void toCreateClass() {
    MemberDialogManager::instance().dismissAllMemberDialog();
    auto* home = registry().find<HomeController>();
    if (!home) return;
    const int position = home->positionOfMenuId(HomePages::kDoubleTeacherMenuId);
    if (position < 0) return;
    home->onItemTapped(position);
    // Kept for the rest of the run: a second visit finds the list loaded.
    // The class page would take the list over once it shows; the client has
    // no such page, so no follow-up step is scheduled after the switch.
    registry().put<DoubleTeacherClassController>();
}

}
