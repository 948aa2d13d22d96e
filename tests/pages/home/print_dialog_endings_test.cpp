// However a print dialog ends, its job folder goes: the client runs as a
// user meets it (the login route, then the home window of the real routes)
// and each opener's dialog is ended in every way its screen allows, besides
// its own buttons: another page picked in the rail, a logout, a store
// switch, the end of the home session, the window taken down.

#include "common/assets.h"
#include "common/widget/custom_print_popup/custom_print_popup.h"
#include "common/widget/custom_toast.h"
#include "common/widget/filled_button.h"
#include "common/widget/members_select_menu_list.h"
#include "common/widget/tap_area.h"
#include "core/state/router.h"
#include "my_app.h"
#include "pages/course_detail/course_detail_card.h"
#include "pages/course_detail/course_detail_page.h"
#include "pages/course_detail/course_detail_print_dialog.h"
#include "pages/home/home_exit_dialog.h"
#include "pages/home/home_nav_rail.h"
#include "pages/home/home_page.h"
#include "pages/home/home_page_area.h"
#include "pages/home/home_page_table.h"
#include "pages/home/home_print_entry.h"
#include "pages/home/home_store_selector.h"
#include "pages/home/home_top_bar.h"
#include "pages/home_print_list/dialog/print_list_custom_dialog.h"
#include "pages/print/print_page.h"
#include "pages/print/print_page_parts.h"
#include "routes/app_pages.h"
#include "support/page_test.h"
#include "support/printing_set_up.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLayout>

using Json = ServiceDouble::Json;

namespace {

enum class Opener { classBoard, topBarList, textbook };
enum class Ending { otherPage, logout, storeSwitch, sessionEnd, windowGone };

// The name becomes the last part of the test's name, so it has to be unique within its table and
// hold only letters, digits and underscores.
struct Case {
    const char* name;
    Opener opener;
    Ending ending;
};

// The top bar's list and its dialog lie over the whole home window, the
// rail and the top bar too: only the session's end and the window's reach it.
const Case kCases[] = {
    {"ClassBoardOtherPage", Opener::classBoard, Ending::otherPage},
    {"ClassBoardLogout", Opener::classBoard, Ending::logout},
    {"ClassBoardStoreSwitch", Opener::classBoard, Ending::storeSwitch},
    {"ClassBoardSessionEnd", Opener::classBoard, Ending::sessionEnd},
    {"ClassBoardWindowGone", Opener::classBoard, Ending::windowGone},
    {"TextbookOtherPage", Opener::textbook, Ending::otherPage},
    {"TextbookLogout", Opener::textbook, Ending::logout},
    {"TextbookStoreSwitch", Opener::textbook, Ending::storeSwitch},
    {"TextbookSessionEnd", Opener::textbook, Ending::sessionEnd},
    {"TextbookWindowGone", Opener::textbook, Ending::windowGone},
    {"TopBarListSessionEnd", Opener::topBarList, Ending::sessionEnd},
    {"TopBarListWindowGone", Opener::topBarList, Ending::windowGone},
};

// Runs the client in a fake host window: SetUp brings up the home page, openDialog leaves a loaded
// popup, and end() takes the user away from it. A failed assertion returns from the helper alone,
// so the tests check HasFatalFailure() after openDialog and end.
class PrintDialogEndingsTest : public ServiceTest, protected PrintingSetUp, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        Assets::setRoot(testPaths::dataDir());
        setUpPrinting(QStringLiteral("manager-tests-dialog-endings"), host, {QStringLiteral("办公室激光打印机")});
        if (HasFatalFailure()) return;
        StorageService::sp->setString(StorageService::kTermId, QString());
        StorageService::sp->setString(StorageService::kEditionId, QString());
        // Neither opener's page is the first, so that a store switch, which
        // brings the first page up, takes it away.
        service->script("menusList", withEntry({{"data",
                                                  {{{"id", HomePages::kMembersMenuId}, {"name", "会员"}},
                                                   {{"id", HomePages::kClassBoardMenuId}, {"name", "课情"}},
                                                   {{"id", HomePages::kPrintMenuId}, {"name", "打印"}}}}}));
        // The client is a child of the host's view, so resetting the view destroys its pages and
        // dialogs along with it.
        auto* app = new MyApp(host.view.get());
        host.view->layout()->addWidget(app);
        host.view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
        Router::instance().offAllNamed(AppPages::kHome, Json{{"id", 7}, {"name", "欧阳娜娜"},
                                                             {"mobile", "13812345678"}, {"displayName", "欧阳娜娜"}});
        waitIdle();
        home = host.view->findChild<HomePage*>();
        ASSERT_TRUE(home);
    }
    // The view goes before the base class takes its own parts down. Endings that already reset it
    // come through here too, where a second reset does nothing.
    void TearDown() override {
        host.view.reset();
        ServiceTest::TearDown();
    }

    // childAt gives the deepest visible child at the point, so a dialog covering a button gets the
    // click in its place. The point is then mapped into that child's own coordinates.
    void tapAt(QPoint at) {
        QWidget* target = host.view->childAt(at);
        ASSERT_TRUE(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(host.view.get(), at));
        settle();
    }
    // Where a user presses: whatever lies on top there takes it.
    void tapOn(QWidget* w) {
        ASSERT_TRUE(w);
        tapAt(w->mapTo(host.view.get(), w->rect().center()));
    }
    void tapRail(qint64 menuId) {
        tapOn(home->rail()->items().value(registry().find<HomeController>()->positionOfMenuId(menuId)));
        waitIdle();
    }
    // findChildren also returns hidden widgets, so a dialog that exists but is not showing is
    // passed over; null means none is visible.
    template <class T>
    T* shown() const {
        for (T* w : host.view->findChildren<T*>())
            if (w->isVisible()) return w;
        return nullptr;
    }

    // Takes a user's route to each opener's popup, then waits until it has stopped loading, since
    // the folder test reads the merged PDF's path from its state.
    void openDialog(Opener opener) {
        switch (opener) {
        case Opener::classBoard: {
            tapRail(HomePages::kClassBoardMenuId);
            auto* board = qobject_cast<CourseDetailPage*>(home->pageArea()->shownPage());
            ASSERT_TRUE(board);
            waitIdle("memberSignList");
            tapOn(board->cardOf(1001)->printButton());
            waitIdle("memberSignPrintList");
            auto* requests = shown<CourseDetailPrintDialog>();
            ASSERT_TRUE(requests);
            tapOn(requests->rows().value(0));
            tapOn(requests->printButton());
            break;
        }
        case Opener::textbook: {
            tapRail(HomePages::kPrintMenuId);
            auto* textbook = qobject_cast<PrintPage*>(home->pageArea()->shownPage());
            ASSERT_TRUE(textbook);
            waitIdle("printTextbook");
            // at(1) needs a second row to exist, while value(1) gives null for a missing link and
            // leaves the failure to tapOn.
            ASSERT_GE(textbook->lessonRows().size(), 2);
            tapOn(textbook->lessonRows().at(1)->links().value(1));
            break;
        }
        case Opener::topBarList: {
            tapOn(home->topBar()->printEntry()->button());
            waitIdle();
            auto* list = shown<PrintListCustomDialog>();
            ASSERT_TRUE(list);
            // Without a ticked row the list's print button only shows a toast and opens no popup.
            tapOn(list->rows().value(0));
            tapOn(list->printButton());
            break;
        }
        }
        popup = shown<CustomPrintPopup>();
        ASSERT_TRUE(popup);
        // popup is a QPointer, so if the dialog is destroyed while loading, the wait runs out and
        // fails instead of touching a dead object.
        ASSERT_TRUE(QTest::qWaitFor([&] { return popup && !popup->state()->isLoading(); }, 30000));
    }

    // The logout and windowGone endings leave host.view empty on return, so what runs afterwards
    // must check it before looking into the window.
    void end(Ending ending) {
        switch (ending) {
        case Ending::otherPage:
            tapRail(HomePages::kMembersMenuId);
            break;
        case Ending::logout: {
            tapOn(home->topBar()->closeButton());
            auto* confirm = shown<HomeExitDialog>();
            ASSERT_TRUE(confirm);
            tapOn(confirm->confirmButton());
            ASSERT_TRUE(QTest::qWaitFor([&] { return host.exitCode.has_value(); }, 5000));
            // The host's loop has ended: its window goes with all it holds.
            host.view.reset();
            break;
        }
        case Ending::storeSwitch: {
            auto* selector = home->findChild<HomeStoreSelector*>();
            ASSERT_TRUE(selector);
            tapOn(selector);
            MembersSelectMenuList* stores = selector->menuList();
            ASSERT_TRUE(stores);
            tapAt(stores->viewport()->mapTo(host.view.get(), stores->rowRect(1).center()));
            waitIdle();
            // One request proves that the tap landed on a store row and the switch was asked for;
            // otherwise the later checks would run with the user still in the first store.
            ASSERT_EQ(service->requestsFor("partnerSwitch").size(), 1u);
            break;
        }
        case Ending::sessionEnd:
            // Going straight to the login route ends the session without a click, and unlike a
            // logout it leaves the host's view alive.
            Router::instance().offAllNamed(AppPages::kLogin);
            break;
        case Ending::windowGone:
            host.view.reset();
            break;
        }
        settle();
    }

    // Lists files and folders alike, so a leftover lock file shows up as well as a job folder. A
    // missing print_jobs folder also gives an empty list.
    QStringList jobEntries() const {
        return QDir(QDir(cache).filePath(QStringLiteral("print_jobs"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    }

    FakeHost host;
    QPointer<HomePage> home;
    QPointer<CustomPrintPopup> popup;
};

TEST_P(PrintDialogEndingsTest, TheJobFolderGoesWithItsDialog) {
    openDialog(GetParam().opener);
    if (HasFatalFailure()) return;
    const QString folder = popup->state()->input().files.path();
    const QString merged = popup->state()->mergedPdfPath();
    ASSERT_TRUE(QFileInfo::exists(merged));
    // The merged PDF must lie directly in the job folder, or the folder's going would say nothing
    // about the file. cleanPath drops a trailing slash, so /tmp/job/ and the parent of
    // /tmp/job/a.pdf both come out as /tmp/job.
    ASSERT_EQ(QFileInfo(merged).absolutePath(), QFileInfo(QDir::cleanPath(folder)).absoluteFilePath());

    end(GetParam().ending);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(popup) << "the dialog is still open";
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(jobEntries(), QStringList()) << "nothing of the job is left, its lock neither";
}

// A print the host is still spooling when the user moves on: once the host
// answers, the class board's requests that went into the job are reported
// printed, once, and the textbook's print reports nothing; nothing opens or
// toasts where the user went, the page the print came from having gone.
class LatePrintTest : public PrintDialogEndingsTest {};

// Only endings a user reaches by clicking, for the two openers whose dialogs leave the rail and
// the top bar free; the top bar's list covers both.
const Case kLateCases[] = {
    {"ClassBoardOtherPage", Opener::classBoard, Ending::otherPage},
    {"ClassBoardLogout", Opener::classBoard, Ending::logout},
    {"ClassBoardStoreSwitch", Opener::classBoard, Ending::storeSwitch},
    {"TextbookOtherPage", Opener::textbook, Ending::otherPage},
    {"TextbookLogout", Opener::textbook, Ending::logout},
    {"TextbookStoreSwitch", Opener::textbook, Ending::storeSwitch},
};

TEST_P(LatePrintTest, APrintTheHostEndsAfterTheUserMovedOnReportsWhatWentIntoTheJob) {
    const int spoolMs = 2500;
    printHost.printReplyDelayMs = spoolMs;
    openDialog(GetParam().opener);
    if (HasFatalFailure()) return;
    const QStringList names = popup->state()->input().names;
    tapOn(popup->printButton());
    // Moving on before the host has the call would test a print that had not started.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !printHost.callsOf("printWithCopies").empty(); }, 30000));
    QElapsedTimer spooling;
    spooling.start();
    end(GetParam().ending);
    if (HasFatalFailure()) return;
    // The clock starts once the call has reached the host, and 300 ms of the 2500 are kept as a
    // margin: an ending that took 2300 ms fails here, as the answer might already be in.
    ASSERT_LT(spooling.elapsed(), spoolMs - 300) << "the host answered before the user moved on";
    EXPECT_TRUE(service->requestsFor("printCommit").isEmpty()) << "reported before the host answered";
    // Collects visible widgets whose class name ends in Dialog, Popup or Toast, so a new kind
    // counts without being listed here. After a logout the view is gone and the list is empty.
    const auto shownNow = [&] {
        QStringList out;
        if (!host.view) return out;
        for (QWidget* w : host.view->findChildren<QWidget*>()) {
            const QString name = QString::fromLatin1(w->metaObject()->className());
            if (w->isVisible() && (name.endsWith(QLatin1String("Dialog")) || name.endsWith(QLatin1String("Popup")) ||
                                   name.endsWith(QLatin1String("Toast"))))
                out.append(name);
        }
        return out;
    };
    // Whatever shows where the user went is the baseline, so the last check fails only on a change
    // after this point.
    const QStringList left = shownNow();

    // Counted from here, the full delay plus 300 ms reaches past the answer: if the ending took
    // 500 ms, the answer is due in about 2000 and the wait lasts 2800.
    QTest::qWait(spoolMs + 300);
    waitIdle();
    if (GetParam().opener == Opener::classBoard) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !service->requestsFor("printCommit").isEmpty(); }, 5000));
        waitIdle("printCommit");
        ASSERT_EQ(service->requestsFor("printCommit").size(), 1u);
        const Json param = service->requestsFor("printCommit")[0].param;
        EXPECT_EQ(param.value("status", Json()), Json(1));
        EXPECT_EQ(param.value("member_id", Json()), Json(1001));
        // One id for each document that went into the job.
        EXPECT_EQ(Json::parse(param.value("ids", std::string("[]"))).size(), size_t(names.size())) << param.dump();
    } else {
        EXPECT_TRUE(service->requestsFor("printCommit").isEmpty());
    }
    EXPECT_EQ(shownNow(), left) << "what shows once the host answered";
}

// LatePrintTest is a suite of its own, so its cases do not repeat the folder test, which belongs
// to the base suite, and names used in both tables do not clash.
INSTANTIATE_TEST_SUITE_P(EveryOpener, LatePrintTest, ::testing::ValuesIn(kLateCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(EveryOpener, PrintDialogEndingsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
