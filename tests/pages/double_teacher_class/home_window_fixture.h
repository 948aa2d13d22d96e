#pragma once
// The home window as a user meets it, against the in-process service
// double: the rail switches pages, the members page hosts the member
// dialog stack, and the page of the double-teacher menu entry can be told
// apart from the others by its position.

#include "common/widget/overlay_layer.h"
#include "pages/home/home_fixture.h"
#include "pages/home/home_nav_rail.h"
#include "pages/home/home_page.h"
#include "pages/home/home_page_area.h"
#include "pages/home/home_page_table.h"
#include "pages/members/members_controller.h"
#include "pages/members/members_page.h"
#include "pages/members/provider/member_dialog_manager.h"

class HomeWindowTest : public HomeWindowBase {
protected:
    using DJson = ServiceDouble::Json;

    void TearDown() override {
        MemberDialogManager::instance().dismissAllMemberDialog();
        HomeWindowBase::TearDown();
    }
    MembersPage* showMembers() {
        tapRail(HomePages::kMembersMenuId);
        return qobject_cast<MembersPage*>(page->pageArea()->shownPage());
    }
    int shownPosition() const { return page->pageArea()->shownPosition(); }
    int doubleTeacherPosition() const { return home->positionOfMenuId(HomePages::kDoubleTeacherMenuId); }

    // The dialog of that type open on top, or null.
    template <class T>
    T* shownDialog() const {
        T* found = nullptr;
        for (OverlayEntryWidget* entry : OverlayLayer::of(host.view.get())->entries())
            if (auto* dialog = entry->findChild<T*>(); dialog && !entry->isRemoved()) found = dialog;
        return found;
    }
    int requestCount() const { return int(service->requests().size()); }
};
