#include "pages/home/to_create_class.h"

#include "pages/home/home_controller.h"
#include "pages/home/home_page_table.h"
#include "pages/members/provider/member_dialog_manager.h"

namespace double_teacher_class {

void toCreateClass(HomeController* home) {
    MemberDialogManager::instance().dismissAllMemberDialog();
    if (!home) return;
    const int position = home->positionOfMenuId(HomePages::kDoubleTeacherMenuId);
    if (position < 0) return;
    home->onItemTapped(position);
    // The class page would take the list over once it shows; the client has
    // no such page, so no follow-up step is scheduled after the switch.
    if (const HomePageEntry* page = HomePages::find(HomePages::kDoubleTeacherMenuId); page && page->binding)
        page->binding->put();
}

}
