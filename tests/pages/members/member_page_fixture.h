#pragma once
// Screen tests of the members area: the root view with the member dialog
// stack, what of it is shown over the window, and the stack's result
// toasts.

#include "common/widget/members_select_menu_list.h"
#include "common/widget/members_select_pop.h"
#include "common/widget/overlay_layer.h"
#include "pages/members/provider/member_dialog_manager.h"
#include "pages/members/provider/member_result_toast.h"
#include "support/page_test.h"

class MemberPageTest : public PageTest {
protected:
    static MemberDialogManager& stack() { return MemberDialogManager::instance(); }

    // The result toasts showing, oldest first.
    QList<MemberResultToast*> results() const {
        QList<MemberResultToast*> out;
        for (OverlayEntryWidget* entry : OverlayLayer::of(root.get())->entries())
            if (auto* t = entry->findChild<MemberResultToast*>(); t && !entry->isRemoved()) out.append(t);
        return out;
    }
    QStringList resultTexts() const {
        QStringList out;
        for (MemberResultToast* t : results()) out.append(t->text());
        return out;
    }
    QList<bool> resultSuccess() const {
        QList<bool> out;
        for (MemberResultToast* t : results()) out.append(t->isSuccess());
        return out;
    }
    // Opens the drop-down and taps the row, as a user picks it.
    void pickRow(MembersSelectPop* select, int row) {
        ASSERT_TRUE(select);
        tapOn(select);
        MembersSelectMenuList* list = select->menuList();
        ASSERT_NE(list, nullptr);
        tapAt(list->viewport(), list->rowRect(row).center());
        settle();
    }
    // A result toast takes every tap while it shows; this stands for waiting it out.
    void dismissResults() {
        for (OverlayEntryWidget* entry : OverlayLayer::of(root.get())->entries())
            if (entry->findChild<MemberResultToast*>()) entry->removeEntry();
        settle();
    }
};
