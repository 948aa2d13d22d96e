// What a print comes to, as the service learns it: the client runs as a user
// meets it (the home window of the real routes), prints two requests from
// the class board's panel or from the top bar's list through the print
// dialog on a fake host, and the service double serves some of their
// documents as an error page with status 200. Only the requests whose
// documents went into the job are reported printed, with the settings of
// the tap, however the user moves on while the job is out.

#include "common/assets.h"
#include "common/widget/custom_print_popup/copies_box.h"
#include "common/widget/custom_print_popup/custom_print_popup.h"
#include "common/widget/filled_button.h"
#include "common/widget/members_select_menu_list.h"
#include "common/widget/members_select_pop.h"
#include "common/widget/tap_area.h"
#include "core/state/router.h"
#include "my_app.h"
#include "pages/course_detail/course_detail_card.h"
#include "pages/course_detail/course_detail_controller.h"
#include "pages/course_detail/course_detail_page.h"
#include "pages/course_detail/course_detail_print_dialog.h"
#include "pages/home/home_controller.h"
#include "pages/home/home_nav_rail.h"
#include "pages/home/home_page.h"
#include "pages/home/home_page_area.h"
#include "pages/home/home_page_table.h"
#include "pages/home/home_print_entry.h"
#include "pages/home/home_top_bar.h"
#include "pages/home_print_list/dialog/print_list_custom_dialog.h"
#include "routes/app_pages.h"
#include "support/page_test.h"
#include "support/printing_set_up.h"

#include <QApplication>
#include <QFileDialog>
#include <QLayout>
#include <QLineEdit>
#include <QTimer>

using Json = ServiceDouble::Json;

namespace {

// The set-up offers the two printers in this order, so row 0 of the printer menu is the office
// printer and row 1 the PDF printer. pickPrinter counts on that order, and the final toast expects
// row 0 to be the one picked when the dialog opens.
const QString kPrinter = QStringLiteral("办公室激光打印机");
const QString kPdfPrinter = QStringLiteral("Microsoft Print to PDF");
// The two documents each opener prints: a sound one and a second one.
const QString kSound = QStringLiteral("math-exercise-2p.pdf");
const QString kSecond = QStringLiteral("英语阅读.pdf");

// The panel the requests are printed from. The helpers branch on it, because the two openers keep
// their requests in different controllers and send different "printCommit" parameters.
enum class Opener { classBoard, topBarList };
// What the user does while the job is out (rendered, then spooled).
enum class During { waits, changesSettings, leavesTheDialog };

// One scenario with its expected end. The order of ids counts in both lists: reported is compared
// as text and leftOpen as a list, so {9903, 9902} would not match {9902, 9903}.
struct Row {
    const char* name;
    Opener opener;
    QStringList unreadable;   // served files answered with an error page
    During during;
    bool printable;           // false: print and save are refused
    QList<qint64> reported;   // the ids of "printCommit" status 1; empty: none
    QList<qint64> leftOpen;   // the opener's requests afterwards
};

// The board's member 1001 has 9901, 9902 (kSound) and 9903 (kSecond); the
// top bar's list 9901, 9902 (kSound) and 9910 (kSecond).
const Row kRows[] = {
    {"BoardOneUnreadable", Opener::classBoard, {kSecond}, During::waits, true, {9902}, {9901, 9903}},
    {"ListOneUnreadable", Opener::topBarList, {kSecond}, During::waits, true, {9902}, {9901, 9910}},
    {"BoardAllUnreadable", Opener::classBoard, {kSound, kSecond}, During::waits, false, {}, {9901, 9902, 9903}},
    {"ListAllUnreadable", Opener::topBarList, {kSound, kSecond}, During::waits, false, {}, {9901, 9902, 9910}},
    {"BoardSettingsChanged", Opener::classBoard, {}, During::changesSettings, true, {9902, 9903}, {9901}},
    {"ListSettingsChanged", Opener::topBarList, {}, During::changesSettings, true, {9902, 9910}, {9901}},
    {"BoardLeftWhileOut", Opener::classBoard, {kSecond}, During::leavesTheDialog, true, {9902}, {9901, 9903}},
    {"ListLeftWhileOut", Opener::topBarList, {kSecond}, During::leavesTheDialog, true, {9902}, {9901, 9910}},
};

// The file names the openers give the two documents (both call 9902 so).
const QString kSoundName = QStringLiteral("Unit1 练习二.pdf");
// The same served file carries another title in each opener, so the names in the dialog and in the
// unreadable-file toasts depend on who opened it.
QString secondName(Opener opener) {
    return opener == Opener::classBoard ? QStringLiteral("英语阅读 第二篇.pdf") : QStringLiteral("阶段测试答题卡.pdf");
}

// Gives a JSON string that holds the array's text, not an array: {9902, 9903} becomes
// "[9902,9903]". Starting from Json::array() makes an empty list "[]" instead of null.
Json idsText(const QList<qint64>& ids) {
    Json list = Json::array();
    for (qint64 id : ids) list.push_back(id);
    return list.dump();
}

class PrintOutcomeTest : public ServiceTest, protected PrintingSetUp, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        Assets::setRoot(testPaths::dataDir());
        setUpPrinting(QStringLiteral("manager-tests-print-outcome"), host, {kPrinter, kPdfPrinter});
        // A failed ASSERT inside a helper returns from that helper alone, so the caller has to
        // look for it before going on.
        if (HasFatalFailure()) return;
        auto* app = new MyApp(host.view.get());
        host.view->layout()->addWidget(app);
        host.view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
        Router::instance().offAllNamed(AppPages::kHome, Json{{"id", 7}, {"name", "欧阳娜娜"},
                                                             {"mobile", "13812345678"}, {"displayName", "欧阳娜娜"}});
        waitIdle();
        home = host.view->findChild<HomePage*>();
        ASSERT_TRUE(home);
        // A save dialog offered is recorded and cancelled, as a user would.
        QObject::connect(&saveDialogWatch, &QTimer::timeout, [this] {
            // The timer still fires inside a modal dialog's own event loop, so a save dialog is
            // counted and closed even while the tap that raised it has not returned.
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                ++saveDialogs;
                dialog->reject();
            }
        });
        saveDialogWatch.start(20);
    }
    // The timer stops first because its callback touches this fixture, and the window goes before
    // the base class takes the service down.
    void TearDown() override {
        saveDialogWatch.stop();
        host.view.reset();
        ServiceTest::TearDown();
    }

    // Clicks whatever child lies on top at that point of the window, with the point mapped into
    // that child. A toast or dialog covering a button therefore takes the tap, as it would from a
    // user.
    void tapAt(QPoint at) {
        QWidget* target = host.view->childAt(at);
        ASSERT_TRUE(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(host.view.get(), at));
        settle();
    }
    void tapOn(QWidget* w) {
        ASSERT_TRUE(w);
        tapAt(w->mapTo(host.view.get(), w->rect().center()));
    }
    // The first visible widget of the type, or null. Widgets that exist but are hidden, themselves
    // or through a parent, do not count.
    template <class T>
    T* shown() const {
        for (T* w : host.view->findChildren<T*>())
            if (w->isVisible()) return w;
        return nullptr;
    }
    QStringList toastTexts() const {
        QStringList out;
        for (CustomToast* toast : host.view->findChildren<CustomToast*>()) out.append(toast->text());
        return out;
    }
    // A toast's entry takes taps for its time: the user waits it out.
    void dismissToasts() {
        for (CustomToast* toast : host.view->findChildren<CustomToast*>())
            if (auto* entry = dynamic_cast<OverlayEntryWidget*>(toast->parentWidget())) entry->removeEntry();
        settle();
    }

    // Opens the opener's requests and ticks the two documents of the rows.
    void openRequests(Opener opener) {
        if (opener == Opener::classBoard) {
            // value() gives null for a position outside the list, so a menu missing from the rail
            // fails in tapOn instead of reading out of range.
            tapOn(home->rail()->items().value(registry().find<HomeController>()->positionOfMenuId(
                HomePages::kClassBoardMenuId)));
            waitIdle();
            board = qobject_cast<CourseDetailPage*>(home->pageArea()->shownPage());
            ASSERT_TRUE(board);
            tapOn(board->cardOf(1001)->printButton());
            waitIdle("memberSignPrintList");
            panel = shown<CourseDetailPrintDialog>();
            ASSERT_TRUE(panel);
            ASSERT_EQ(panel->rows().size(), 3);
            tapOn(panel->rows().value(0));  // all come ticked: 9902 and 9903 stay
        } else {
            tapOn(home->topBar()->printEntry()->button());
            waitIdle();
            list = shown<PrintListCustomDialog>();
            ASSERT_TRUE(list);
            ASSERT_EQ(list->rows().size(), 3);
            // These rows start unticked, unlike the board's, so the second and third are tapped
            // here. Both branches end with two requests ticked: 9902 and the one for kSecond.
            tapOn(list->rows().value(1));
            tapOn(list->rows().value(2));
        }
    }
    // Taps the opener's print button and waits up to 30 s until the dialog has finished loading
    // its documents. Returns null if no dialog showed or it was destroyed during the wait. The
    // cast gives both branches of the conditional one pointer type.
    CustomPrintPopup* openDialog(Opener opener) {
        tapOn(opener == Opener::classBoard ? static_cast<QWidget*>(panel->printButton()) : list->printButton());
        CustomPrintPopup* dialog = shown<CustomPrintPopup>();
        EXPECT_TRUE(dialog);
        if (!dialog) return nullptr;
        QPointer<CustomPrintPopup> guard(dialog);
        EXPECT_TRUE(QTest::qWaitFor([&] { return guard && !guard->state()->isLoading(); }, 30000));
        return guard;
    }
    // The selector and its menu are clicked directly, not through the window's coordinates. The
    // row's rectangle is in the viewport's coordinates, so the click goes to the viewport, and the
    // wait confirms that the state took the new index.
    void pickPrinter(CustomPrintPopup* dialog, int row) {
        MembersSelectPop* selector = dialog->printerSelector();
        QTest::mouseClick(selector, Qt::LeftButton);
        MembersSelectMenuList* menu = selector->menuList();
        ASSERT_TRUE(menu);
        QTest::mouseClick(menu->viewport(), Qt::LeftButton, {}, menu->rowRect(row).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->state()->selectedPrinterIndex() == row; }, 2000));
    }
    // Reads the requests the client still holds, not the service's, so it shows whether the lists
    // were refreshed after the report. The top bar's ids are JSON values, and those that are not
    // integers are left out.
    QList<qint64> openIds(Opener opener) const {
        QList<qint64> ids;
        if (opener == Opener::classBoard) {
            for (const auto& item : board->controller()->printList(1001).items())
                if (item.id) ids.append(*item.id);
        } else {
            for (const auto& item : registry().find<HomeController>()->printRequests()->printItems.items())
                if (item.id && item.id->is_number_integer()) ids.append(item.id->get<qint64>());
        }
        return ids;
    }
    // The whole parameter object is compared with this one, so a missing or an extra key fails.
    // The board's report also names the member; the top bar's must not.
    Json printedParam(Opener opener, const QList<qint64>& ids) const {
        Json param{{"ids", idsText(ids)}, {"status", 1}};
        if (opener == Opener::classBoard) param["member_id"] = 1001;
        return param;
    }
    // Reads a number or a flag from a recorded host call, a flag as 1 or 0. A missing key or
    // another type gives -1, which cannot pass for the expected 1 copy or 0 for one-sided.
    int argument(const MethodCall& call, const char* key) const {
        const auto* value = call.arguments.find(key);
        if (!value) return -1;
        if (const auto* n = value->get<int32_t>()) return *n;
        if (const auto* b = value->get<bool>()) return *b ? 1 : 0;
        return -1;
    }

    FakeHost host;
    QPointer<HomePage> home;
    QPointer<CourseDetailPage> board;
    QPointer<CourseDetailPrintDialog> panel;
    QPointer<PrintListCustomDialog> list;
    QTimer saveDialogWatch;
    int saveDialogs = 0;
};

TEST_P(PrintOutcomeTest, OnlyWhatWasPrintedIsReportedWithTheSettingsOfTheTap) {
    const Row& row = GetParam();
    for (const QString& file : row.unreadable) service->scriptFile(file, {.failTimes = 1, .httpStatus = 200});
    // The delayed reply leaves half a second in which the host already has the job but has not
    // answered, time enough to cancel the dialog and open another.
    printHost.printReplyDelayMs = row.during == During::leavesTheDialog ? 500 : 0;
    openRequests(row.opener);
    if (HasFatalFailure()) return;
    QPointer<CustomPrintPopup> dialog = openDialog(row.opener);
    ASSERT_TRUE(dialog);
    // An unreadable document keeps its place in the dialog's names; it is left out later, when the
    // job is made.
    ASSERT_EQ(dialog->state()->input().names, (QStringList{kSoundName, secondName(row.opener)}));

    // Expected toasts, in the order of the documents. With every document readable the list is
    // empty, so any toast at all fails the check.
    QStringList named;
    if (row.unreadable.contains(kSound)) named.append(QStringLiteral("无法读取文件：") + kSoundName);
    if (row.unreadable.contains(kSecond)) named.append(QStringLiteral("无法读取文件：") + secondName(row.opener));
    EXPECT_EQ(toastTexts(), named);
    dismissToasts();

    if (!row.printable) {
        // Neither the printer nor the PDF printer takes a batch of nothing.
        tapOn(dialog->printButton());
        // Holds at once if the tap started nothing. The toasts are then compared again: the
        // refused tap has to name the unreadable files once more.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog && !dialog->state()->isPrinting(); }, 30000));
        EXPECT_EQ(toastTexts(), named);
        dismissToasts();
        // Row 1 is the PDF printer, the one that could bring up a save dialog.
        pickPrinter(dialog, 1);
        if (HasFatalFailure()) return;
        tapOn(dialog->printButton());
        dismissToasts();
        // Waits beyond the dialog's own delay, so that a wrong closing or a late save dialog would
        // have happened before the checks below.
        QTest::qWait(CustomPrintPopupState::kDoneDelayMs + 500);
        EXPECT_TRUE(printHost.callsOf("printWithCopies").empty());
        EXPECT_EQ(saveDialogs, 0) << "the empty batch was offered for saving";
        ASSERT_TRUE(dialog) << "the dialog went";
        EXPECT_EQ(dialog->printLabel(), QStringLiteral("打印"));
        EXPECT_FALSE(dialog->state()->canPrint());
    } else {
        // One side, one copy at the tap.
        tapOn(dialog->radio(0));
        tapOn(dialog->printButton());
        ASSERT_EQ(dialog->printLabel(), QStringLiteral("正在提交..."));
        if (row.during == During::changesSettings) {
            // Two taps take the copies from 1 to 3, and radio(1) changes the sides. The host must
            // still get copies 1 and isDuplex 0, the values at the moment of the print tap.
            tapOn(dialog->copiesBox()->upArrow());
            tapOn(dialog->copiesBox()->upArrow());
            tapOn(dialog->radio(1));
            ASSERT_EQ(dialog->copiesBox()->field()->text(), QStringLiteral("3"));
            // Without this the row would prove nothing: a job already sent could not have picked
            // up the changed settings.
            ASSERT_TRUE(printHost.callsOf("printWithCopies").empty()) << "the job went before the change";
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !printHost.callsOf("printWithCopies").empty(); }, 60000));
        QPointer<CustomPrintPopup> second;
        if (row.during == During::leavesTheDialog) {
            // Left while the host spools; another dialog opened meanwhile.
            ASSERT_TRUE(dialog && !dialog->state()->isSubmitted());
            tapOn(dialog->cancelButton());
            ASSERT_FALSE(shown<CustomPrintPopup>());
            tapOn(row.opener == Opener::classBoard ? static_cast<QWidget*>(panel->printButton()) : list->printButton());
            second = shown<CustomPrintPopup>();
            ASSERT_TRUE(second);
        }
        // Being counted as sent is not enough: the client must also have taken the reply before
        // its lists and toasts are read.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return sent("printCommit") == 1 && !agent().isInFlight(QStringLiteral("printCommit")); }, 10000));
        waitIdle();
        const auto prints = printHost.callsOf("printWithCopies");
        ASSERT_EQ(prints.size(), 1u);
        EXPECT_EQ(argument(*prints[0], "copies"), 1);
        EXPECT_EQ(argument(*prints[0], "isDuplex"), 0);
        EXPECT_TRUE(toastTexts().contains(QStringLiteral("已提交打印机:") + kPrinter));
        dismissToasts();
        if (row.during == During::leavesTheDialog) {
            // Compares the dialog itself, not just its presence: the end of the first job must
            // leave the very dialog opened after it. In the other rows the dialog closes by itself
            // once the print is through.
            EXPECT_EQ(shown<CustomPrintPopup>(), second.data()) << "the late print closed the dialog opened after it";
            if (second) tapOn(second->cancelButton());
        } else {
            EXPECT_FALSE(shown<CustomPrintPopup>());
        }
    }
    // Gives a stray second report time to go out before the commits are counted.
    QTest::qWait(50);
    waitIdle();
    const auto commits = service->requestsFor("printCommit");
    if (row.reported.isEmpty()) {
        EXPECT_TRUE(commits.isEmpty()) << commits.value(0).param.dump();
    } else {
        ASSERT_EQ(commits.size(), 1);
        EXPECT_EQ(commits[0].param, printedParam(row.opener, row.reported));
    }
    // For BoardOneUnreadable, 9902 was reported and is gone, while 9901, never ticked, and 9903,
    // unreadable, are still open.
    EXPECT_EQ(openIds(row.opener), row.leftOpen);
}

// The row's name becomes the end of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(BothOpeners, PrintOutcomeTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
