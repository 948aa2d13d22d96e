// The top bar's print requests belong to the store they were listed in: a
// store switch empties the list, its selection and the badge, and the list
// shows only the new store's requests, as a user meets it in the home
// window against the service double.

#include "home_fixture.h"

#include "common/widget/border_line_button.h"
#include "common/widget/custom_print_popup/custom_print_popup.h"
#include "common/widget/custom_toast.h"
#include "common/widget/filled_button.h"
#include "common/widget/members_select_menu_list.h"
#include "common/widget/overlay_layer.h"
#include "common/widget/tap_area.h"
#include "pages/home/home_print_entry.h"
#include "pages/home/home_store_selector.h"
#include "pages/home/home_top_bar.h"
#include "pages/home_print_list/dialog/print_list_custom_dialog.h"

#include <QLabel>

using Json = ServiceDouble::Json;

namespace {

// The double's own requests, listed in the first store.
const QStringList kFirstStoreNames{QStringLiteral("学案03 学校生活.pdf"), QStringLiteral("Unit1 练习二"),
                                   QStringLiteral("阶段测试答题卡")};
const QString kSecondStoreName = QStringLiteral("西湖店作文练习");

Json secondStoreList() {
    return {{"data",
             {{{"member", "王小明"},
               {"member_id", 2001},
               {"items",
                {{{"member", "王小明"}, {"member_id", 2001}, {"id", 8801}, {"name", "西湖店作文练习"},
                  {"subject", "语文"}, {"time", "2025-03-09 08:30:00"},
                  {"pdf", "http://127.0.0.1:1/files/语文练习.pdf"}}}}}}}};
}

class PrintListStoreSessionTest : public HomeWindowBase {
public:
    void SetUp() override {
        HomeWindowBase::SetUp();
        show();
        // Only what the user and the switch do asks for the badge here.
        home->startGetMessageCountTimer(1);
    }

    PrintListCustomDialog* list() const {
        for (auto* l : host.view->findChildren<PrintListCustomDialog*>())
            if (l->isVisible()) return l;
        return nullptr;
    }
    void openList() {
        tapOn(page->topBar()->printEntry()->button());
        ASSERT_TRUE(list());
    }
    QStringList shownNames() const {
        QStringList out;
        if (PrintListCustomDialog* l = list())
            for (Tappable* row : l->rows()) out.append(row->findChild<QLabel*>(QStringLiteral("PrintListName"))->text());
        return out;
    }
    QString badge() const {
        HomePrintCount* count = page->topBar()->printEntry()->badge();
        return count->isVisible() ? count->text() : QString();
    }
    QStringList toastTexts() const {
        QStringList out;
        for (OverlayEntryWidget* entry : OverlayLayer::of(host.view.get())->entries())
            if (auto* toast = entry->findChild<CustomToast*>(); toast && !entry->isRemoved()) out.append(toast->text());
        return out;
    }
    void dismissToasts() {
        for (OverlayEntryWidget* entry : OverlayLayer::of(host.view.get())->entries())
            if (entry->findChild<CustomToast*>()) entry->removeEntry();
        settle();
    }
    bool printDialogShown() const {
        for (auto* p : host.view->findChildren<CustomPrintPopup*>())
            if (p->isVisible()) return true;
        return false;
    }
    // Picks the second store in the top bar's selector, as a user does; the
    // switch's reply may still be on its way.
    void pickSecondStore() {
        auto* selector = page->findChild<HomeStoreSelector*>();
        ASSERT_TRUE(selector);
        tapOn(selector);
        MembersSelectMenuList* stores = selector->menuList();
        ASSERT_TRUE(stores);
        tapAt(stores->viewport()->mapTo(host.view.get(), stores->rowRect(1).center()));
    }
    // The first store's requests listed, two of them ticked, the badge at
    // their number.
    void listAndTickInFirstStore() {
        home->getPrintMessageCount();
        openList();
        waitIdle();
        ASSERT_EQ(shownNames(), kFirstStoreNames);
        tapOn(list()->rows().at(0));
        tapOn(list()->rows().at(2));
        ASSERT_EQ(home->printRequests()->selectedPrintItems.size(), 2);
        ASSERT_EQ(badge(), QStringLiteral("3"));
    }
};

struct SessionSwitchRow {
    const char* name;
    // The list stays open while the switch is answered (the user opened it
    // after picking the store); else it is closed and opened again after.
    bool openAtSwitch;
    // The new store's "PrintList" fails.
    bool listFails;
};

const SessionSwitchRow kSessionSwitchRows[] = {
    {"reopened after the switch", false, false},
    {"reopened after the switch, its load failing", false, true},
    {"open across the switch", true, false},
    {"open across the switch, its load failing", true, true},
};

}  // namespace

// After a switch the list, its ticks and the badge hold nothing of the store
// before: the list shows the new store's requests once they are in, and a
// load that fails leaves it empty, says so, and offers nothing to print or
// delete.
TEST_F(PrintListStoreSessionTest, ASwitchListsOnlyTheNewStoresRequests) {
    for (const SessionSwitchRow& row : kSessionSwitchRows) {
        SCOPED_TRACE(row.name);
        listAndTickInFirstStore();
        ServiceDouble::Scripted switchHeld = withEntry({{"data", true}});
        switchHeld.delayMs = 1000;
        service->script("partnerSwitch", switchHeld);
        ServiceDouble::Scripted count = withEntry({{"data", row.listFails ? 0 : 1}});
        count.delayMs = 400;
        ServiceDouble::Scripted newList =
            row.listFails ? withEntry({{"errno", 500}, {"errMsg", "服务繁忙"}}) : withEntry(secondStoreList());
        newList.delayMs = 400;
        // The list covers the top bar: the store is picked with it closed.
        tapOn(list()->backButton());
        pickSecondStore();
        if (row.openAtSwitch) {
            openList();
            waitIdle("PrintList");
            ASSERT_EQ(shownNames(), kFirstStoreNames) << "the service had not moved yet";
        }
        service->script("PrintNotice", count);
        service->script("PrintList", newList);
        ASSERT_TRUE(waitIdle("partnerSwitch"));
        EXPECT_EQ(badge(), QString()) << "the badge waits for the new store's count";
        if (!row.openAtSwitch) openList();
        ASSERT_TRUE(list());
        EXPECT_EQ(shownNames(), QStringList()) << "nothing of the store before, also before the new store's answer";
        waitIdle();
        settle();

        EXPECT_EQ(sent("PrintList"), row.openAtSwitch ? 3 : 2) << "one load for the new store";
        EXPECT_EQ(shownNames(), row.listFails ? QStringList() : QStringList{kSecondStoreName});
        EXPECT_EQ(toastTexts(), row.listFails ? QStringList{QStringLiteral("服务繁忙")} : QStringList());
        EXPECT_EQ(badge(), row.listFails ? QString() : QStringLiteral("1"));
        dismissToasts();
        tapOn(list()->printButton());
        EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("请选择打印选项")}) << "no tick of the store before is left";
        EXPECT_FALSE(printDialogShown());
        dismissToasts();
        if (row.listFails) {
            tapOn(list()->selectAllButton());
            tapOn(list()->deleteButton());
            waitIdle();
            EXPECT_EQ(sent("printCommit"), 0) << "nothing of the store before can be deleted";
        }

        delete page;
        registry().clear();
        settle();
        service->reset();
        show();
        home->startGetMessageCountTimer(1);
    }
}

// The list and the count asked for in the store before answer after the
// switch: neither reaches the new store's list or badge, which shows the new
// store's own count.
TEST_F(PrintListStoreSessionTest, LateAnswersOfTheStoreBeforeFillNothing) {
    home->getPrintMessageCount();
    waitIdle();
    ASSERT_EQ(badge(), QStringLiteral("3"));
    service->script("PrintList", delayed(1200));
    service->script("PrintNotice", delayed(1200));
    openList();
    home->getPrintMessageCount();
    tapOn(list()->backButton());
    pickSecondStore();
    ASSERT_TRUE(waitIdle("partnerSwitch"));
    ASSERT_EQ(sent("partnerSwitch"), 1);
    // The new store's count waits for the one of the store before.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sent("PrintNotice") == 4; }, 5000));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(badge(), QStringLiteral("2")) << "the count of the store before, or none";

    service->script("PrintList", withEntry({{"errno", 500}, {"errMsg", "服务繁忙"}}));
    openList();
    waitIdle();
    EXPECT_EQ(shownNames(), QStringList()) << "the requests of the store before";
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("服务繁忙")});
}
