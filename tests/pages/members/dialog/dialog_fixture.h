#pragma once
// A shown window at the design size with a page area in it that the member
// dialog stack opens over, and the client's image assets found.

#include "common/assets.h"
#include "common/widget/overlay_layer.h"
#include "common/widget/window_fixture.h"
#include "pages/members/provider/member_dialog_manager.h"
#include "support/test_paths.h"

class DialogTest : public WindowTest {
protected:
    void SetUp() override {
        Assets::setRoot(testPaths::dataDir());
        WindowTest::SetUp();
        area = child(QRect(100, 80, 1700, 950));
        stack().setContext(area);
    }
    void TearDown() override {
        stack().dismissAllMemberDialog();
        settle();
        WindowTest::TearDown();
    }
    static MemberDialogManager& stack() { return MemberDialogManager::instance(); }

    // The dialog of that type open on top, or null.
    template <class T>
    T* shownDialog() const {
        T* found = nullptr;
        for (OverlayEntryWidget* entry : OverlayLayer::of(window.get())->entries())
            if (auto* dialog = entry->findChild<T*>()) found = dialog;
        return found;
    }
    int shownEntries() const { return int(OverlayLayer::of(window.get())->entries().size()); }
    // A point of the dimmed page area left of the right-aligned side panels.
    QPoint scrimPoint() const { return QPoint(area->x() + 40, area->y() + area->height() / 2); }

    QWidget* area = nullptr;
};
