#pragma once
// The member dialog stack opened over the home window's page area. A flow
// that ends in a result toast lets the toast run out and every call answer
// before the window goes.

#include "pages/members/dialog/member_info_dialog.h"
#include "pages/members/member_page_fixture.h"

class DialogTest : public MemberPageTest {
protected:
    void SetUp() override {
        MemberPageTest::SetUp();
        area = pageArea();
        stack().setContext(area);
    }
    void TearDown() override {
        stack().dismissAllMemberDialog();
        settle();
        MemberPageTest::TearDown();
    }

    int shownEntries() const { return int(OverlayLayer::of(root.get())->entries().size()); }
    // A point of the dimmed page area left of the right-aligned side panels.
    QPoint scrimPoint() const { return QPoint(area->x() + 40, area->y() + area->height() / 2); }
    // The window at that size, the page area inset 40 from its edges.
    void atWindow(QSize window) {
        resizeWindow(window);
        area->setGeometry(40, 40, window.width() - 80, window.height() - 80);
        settle();
    }

    QWidget* area = nullptr;
};

class DialogFlowTest : public DialogTest {
protected:
    void TearDown() override {
        QTest::qWait(int(MemberDialogManager::kResultToastDuration.count()) + 100);
        waitIdle();
        DialogTest::TearDown();
    }
    // The information panel shown (again) once the member was fetched `gets` times.
    MemberInfoDialog* waitForPanel(int gets = 0) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return sent("memberGet") >= gets && shown<MemberInfoDialog>(); }, 5000));
        waitIdle("memberGet");
        return shown<MemberInfoDialog>();
    }

    // What the opener was called back with.
    int backs = 0;
    int scrims = 0;
};
