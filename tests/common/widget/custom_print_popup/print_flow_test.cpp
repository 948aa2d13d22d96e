/*
 * Plays the print dialog through from opening to the end of a job, with served documents and a
 * fake print host. Most runs open the dialog, wait until loading ends, click the print button,
 * wait for the outcome and then decode the recorded printWithCopies call, so that widgets,
 * reported state and sent data are checked against each other. Stored settings and host replies
 * have to be in place before the step that reads them. A check written between a click and a wait
 * looks at the state in between, while the job is still out.
 */
#include "print_popup_fixture.h"

#include "common/widget/custom_print_popup/copies_box.h"
#include "common/widget/custom_print_popup/pdf_page_list.h"
#include "common/widget/custom_print_popup/print_preview_panel.h"
#include "common/widget/tap_area.h"
#include "core/base/utils/console.h"
#include "core/base/utils/logger.h"
#include "support/screenshot.h"
#include "tools/storage_service.h"

#include "common/widget/members_select_menu_list.h"
#include "common/widget/members_select_pop.h"
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFileInfo>
#include <QDir>
#include <QWheelEvent>

namespace {

const QString kLandscape = QStringLiteral("landscape-a4.pdf");   // 1 page
const QString kCard = QStringLiteral("单词卡片.pdf");             // 1 page, 300 x 400 points
const QString kMath = QStringLiteral("math-exercise-2p.pdf");    // 2 pages
const QString kBroken = QStringLiteral("损坏的文档.pdf");          // not a PDF
const QColor kBlue = QColor::fromRgba(0xFF1D60FC);
const QColor kGrey = QColor::fromRgba(0xFF999999);

// Checks both the size stated in the page map and the size of the decoded PNG, so a map that
// disagrees with its image fails too. The ASSERT returns from this helper alone: after a wrong
// page count the calling test still runs on.
void expectA4Bitmaps(const PrintArguments& args, size_t count) {
    ASSERT_EQ(args.pages.size(), count);
    for (const ShownPage& page : args.pages) {
        EXPECT_EQ(page.width, 2479);
        EXPECT_EQ(page.height, 3508);
        EXPECT_EQ(page.decoded, QSize(2479, 3508));
    }
}

// What the button shows, not only what the popup reports: the drawn fill
// beside the label and the label itself follow loading and printing.
TEST_F(PrintPopupTest, PrintButtonShowsItsStateAsItChanges) {
    open({kLandscape});
    QWidget* button = popup->printButton();
    const auto* box = button->findChild<QPushButton*>();
    ASSERT_NE(box, nullptr);
    // Each call draws the button anew, so the colour is the one of that moment. The point lies 6
    // pixels from the left edge at half height, where the label does not cover the fill.
    const auto fill = [button] { return button->grab().toImage().pixelColor(6, button->height() / 2); };
    EXPECT_EQ(box->text(), QStringLiteral("打印"));
    // open() returns without waiting for the documents, so this still sees the loading state: the
    // label already reads as usual, and only the fill tells that the button is not ready.
    EXPECT_EQ(fill(), kGrey);
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(fill(), kBlue);

    click(button);
    EXPECT_EQ(box->text(), QStringLiteral("正在提交..."));
    EXPECT_EQ(fill(), kGrey);
    ASSERT_TRUE(waitDone());
    EXPECT_EQ(box->text(), QStringLiteral("已提交..."));
    // A finished job does not turn the button blue again; only a failed one does.
    EXPECT_EQ(fill(), kGrey);
}

TEST_F(PrintPopupTest, OneDocumentPrintsWithItsFileNameAsJobOnTheStoredPrinter) {
    // Has to be stored before open(), as the dialog preselects from it. The name is the second in
    // the fixture's printer list, so finding it selected shows that the stored value was used and
    // not just the first entry.
    StorageService::sp->setString(StorageService::kSelectPrinter, QStringLiteral("Brother HL-2260"));
    open({kLandscape});
    EXPECT_EQ(popup->headerText(), QStringLiteral("正在获取课程资料"));
    EXPECT_EQ(popup->printColor(), kGrey);
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(popup->headerText(), QStringLiteral("总数：1份  共1页"));
    EXPECT_EQ(popup->printerSelector()->shownText(), QStringLiteral("Brother HL-2260"));
    EXPECT_EQ(popup->printColor(), kBlue);
    const QFileInfo merged(state()->mergedPdfPath());
    EXPECT_TRUE(merged.exists());
    EXPECT_EQ(merged.fileName(), QStringLiteral("合并后文档.pdf"));
    EXPECT_TRUE(merged.absoluteFilePath().startsWith(QFileInfo(cache).absoluteFilePath() + QLatin1Char('/')));
    EXPECT_FALSE(QFile::exists(merged.dir().filePath(kLandscape)));  // the sources go once merged

    click(popup->printButton());
    EXPECT_EQ(popup->printLabel(), QStringLiteral("正在提交..."));
    EXPECT_EQ(popup->printColor(), kGrey);
    ASSERT_TRUE(waitDone());
    EXPECT_EQ(popup->printLabel(), QStringLiteral("已提交..."));
    EXPECT_EQ(donePrinter, QStringLiteral("Brother HL-2260"));
    // The outcome of a job sent to a printer carries no path to open.
    EXPECT_FALSE(doneOpenPath.has_value());

    // Counted after the job is done: opening, loading and printing together asked for the printers
    // a single time.
    ASSERT_EQ(printHost.callsOf("getPrinters").size(), 1u);
    const auto prints = printHost.callsOf("printWithCopies");
    ASSERT_EQ(prints.size(), 1u);
    const PrintArguments args = decodePrint(*prints[0]);
    EXPECT_EQ(args.printerName, QStringLiteral("Brother HL-2260"));
    EXPECT_EQ(args.saveName, kLandscape);
    EXPECT_EQ(args.copies, 1);
    // No radio was clicked, so this is the preselected choice: printing on both sides.
    EXPECT_TRUE(args.isDuplex);
    expectA4Bitmaps(args, 1);
}

TEST_F(PrintPopupTest, ThreeDocumentsPrintAsOneJobNamedByTheirCount) {
    // A printer no longer installed: the first one is preselected.
    StorageService::sp->setString(StorageService::kSelectPrinter, QStringLiteral("已卸载的打印机"));
    open({kCard, kLandscape, kMath});
    ASSERT_TRUE(waitLoaded());
    // 1 + blank, 1 + blank, 2.
    EXPECT_EQ(state()->pageCount(), 6);
    EXPECT_EQ(popup->headerText(), QStringLiteral("总数：3份  共6页"));
    EXPECT_EQ(popup->printerSelector()->shownText(), QStringLiteral("办公室激光打印机"));
    EXPECT_FALSE(popup->preview()->showsLoading());
    QTest::qWait(50);
    screenshot::save(window.get(), QStringLiteral("custom_print_popup_three_documents"));

    click(popup->radio(0));
    // Two steps up from the initial 1 make the 3 copies expected below. They do not multiply the
    // bitmaps: the job still carries 6 pages, and the host gets the number of copies beside them.
    click(popup->copiesBox()->upArrow());
    click(popup->copiesBox()->upArrow());
    click(popup->printButton());
    ASSERT_TRUE(waitDone());
    const auto prints = printHost.callsOf("printWithCopies");
    ASSERT_EQ(prints.size(), 1u);
    const PrintArguments args = decodePrint(*prints[0]);
    EXPECT_EQ(args.printerName, QStringLiteral("办公室激光打印机"));
    // With more than one document the job is named by their count, not by a file.
    EXPECT_EQ(args.saveName, QStringLiteral("Brellin资料 共3份"));
    EXPECT_EQ(args.copies, 3);
    EXPECT_FALSE(args.isDuplex);
    // The card of 300 x 400 points and the two blank pages have to arrive in the same bitmap size
    // as the A4 pages.
    expectA4Bitmaps(args, 6);
}

TEST_F(PrintPopupTest, ChoosingAnotherPrinterPrintsOnIt) {
    open({kLandscape});
    ASSERT_TRUE(waitLoaded());
    MembersSelectPop* selector = popup->printerSelector();
    ASSERT_EQ(selector->args().itemCount, 2);
    QTest::mouseClick(selector, Qt::LeftButton);
    MembersSelectMenuList* list = selector->menuList();
    ASSERT_NE(list, nullptr);
    // The click goes to the viewport, because a scrolling list receives its mouse events there and
    // rowRect() is used in its coordinates. Row 1 is the second printer, as rows count from 0.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(1).center());
    // Polled rather than read at once, so the test does not depend on the pick being applied
    // within the click.
    ASSERT_TRUE(QTest::qWaitFor([this] { return state()->selectedPrinter() == QStringLiteral("Brother HL-2260"); }, 2000));
    EXPECT_EQ(selector->shownText(), QStringLiteral("Brother HL-2260"));
    click(popup->printButton());
    ASSERT_TRUE(waitDone());
    EXPECT_EQ(donePrinter, QStringLiteral("Brother HL-2260"));
}

// The selector stays live while the job is out: a pick then is for the
// next print, and the toast and the stored printer name where this one went.
TEST_F(PrintPopupTest, APrinterPickedWhileTheJobIsOutLeavesItsCreditAlone) {
    open({kLandscape});
    ASSERT_TRUE(waitLoaded());
    const QString tapped = state()->selectedPrinter();
    // The printer picked later must differ from the one selected at the tap; were they the same,
    // the checks at the end would hold whichever of the two the job was credited to.
    ASSERT_NE(tapped, QStringLiteral("Brother HL-2260"));
    // Runs when the host is asked to print, so the selection changes after the job was sent and
    // before its answer arrives. That is the moment in which a dialog reading the selection again
    // would credit the wrong printer.
    printHost.printReply = [this](int) {
        state()->selectPrinter(1);
        return MethodReply::success(EncodableValue(true));
    };
    click(popup->printButton());
    ASSERT_TRUE(waitDone());
    EXPECT_EQ(state()->selectedPrinter(), QStringLiteral("Brother HL-2260"));
    const auto prints = printHost.callsOf("printWithCopies");
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(decodePrint(*prints[0]).printerName, tapped);
    EXPECT_EQ(donePrinter, tapped);
}

TEST_F(PrintPopupTest, TwoQuickTapsStartOnePrint) {
    open({kLandscape});
    ASSERT_TRUE(waitLoaded());
    click(popup->printButton());
    click(popup->printButton());
    ASSERT_TRUE(waitDone());
    // Leaves time after the first outcome for a second job to show up; without it the counts below
    // could be taken too early.
    QTest::qWait(200);
    EXPECT_EQ(printHost.callsOf("printWithCopies").size(), 1u);
    EXPECT_EQ(dones, 1);
}

TEST_F(PrintPopupTest, TheHostAnsweringFalseOrAnErrorLeavesTheDialogReady) {
    // A reply of the host and the toasts that one click then has to add, oldest first. A success
    // without a value counts as a refusal just like false; an error adds a toast of its own before
    // the common one.
    struct Case {
        MethodReply reply;
        QStringList toasts;
    };
    const std::vector<Case> cases{
        {MethodReply::success(EncodableValue(false)), {QStringLiteral("打印失败")}},
        {MethodReply::success(), {QStringLiteral("打印失败")}},
        {MethodReply::error("invalid_arguments", "Invalid arguments"),
         {QStringLiteral("打印过程中出现错误"), QStringLiteral("打印失败")}},
    };
    open({kLandscape});
    ASSERT_TRUE(waitLoaded());
    for (size_t i = 0; i < cases.size(); ++i) {
        // The lambda holds its own copy of the reply, so it depends neither on the loop variable
        // nor on the table.
        printHost.printReply = [reply = cases[i].reply](int) { return reply; };
        click(popup->printButton());
        // The recorded calls add up over the rounds: the first waits for 1 call, the second for 2,
        // the third for 3. Waiting for the call first makes sure this round reached the host
        // before its end is looked for.
        ASSERT_TRUE(waitPrintCalls(i + 1));
        ASSERT_TRUE(waitPrintEnded());
        // Toasts of earlier rounds may still be on screen, so only the tail is compared. With 4
        // toasts listed in the third round, which expects 2, mid(2) gives the last two.
        EXPECT_EQ(toastTexts().mid(toastTexts().size() - cases[i].toasts.size()), cases[i].toasts) << i;
        EXPECT_EQ(popup->printLabel(), QStringLiteral("打印")) << i;
        EXPECT_EQ(popup->printColor(), kBlue) << i;
    }
    // A done callback that came with a delay would still be counted here.
    QTest::qWait(1100);
    EXPECT_EQ(dones, 0);
}

TEST_F(PrintPopupTest, ASecondRenderFailingPrintsThePagesOfTheFirst) {
    // The refused first job leaves the dialog open with the pages it rendered, which the second
    // attempt needs.
    printHost.printReply = [](int) { return MethodReply::success(EncodableValue(false)); };
    open({kMath});
    ASSERT_TRUE(waitLoaded());
    click(popup->printButton());
    ASSERT_TRUE(waitPrintCalls(1));
    ASSERT_TRUE(waitPrintEnded());

    // With the merged file gone the next render has nothing to read. The assertion also proves
    // that the file was still there after the first job.
    ASSERT_TRUE(QFile::remove(state()->mergedPdfPath()));
    // Takes the refusing handler away; the fake host then answers with success, which waitDone()
    // below relies on.
    printHost.printReply = {};
    click(popup->printButton());
    ASSERT_TRUE(waitPrintCalls(2));
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("渲染PDF时出错: 文件不存在")));
    // This toast belongs to the case without any pages; here the 2 pages of the first render are
    // still held and go out.
    EXPECT_FALSE(toastTexts().contains(QStringLiteral("没有要打印的位图数据")));
    ASSERT_TRUE(waitDone());
    const auto prints = printHost.callsOf("printWithCopies");
    ASSERT_EQ(prints.size(), 2u);
    expectA4Bitmaps(decodePrint(*prints[1]), 2);
}

TEST_F(PrintPopupTest, ARenderFailingWithNoEarlierPagesSendsNothing) {
    open({kMath});
    ASSERT_TRUE(waitLoaded());
    ASSERT_TRUE(QFile::remove(state()->mergedPdfPath()));
    click(popup->printButton());
    // Waits on the state instead of on a host call, because in this case no call is made.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state()->isPrinting(); }, 30000));
    EXPECT_EQ(toastTexts(), (QStringList{QStringLiteral("渲染PDF时出错: 文件不存在"),
                                         QStringLiteral("没有要打印的位图数据")}));
    EXPECT_TRUE(printHost.callsOf("printWithCopies").empty());
}

TEST_F(PrintPopupTest, AnUnreadableDocumentIsNamedAndTheOthersPrint) {
    open({kCard, kBroken});
    ASSERT_TRUE(waitLoaded());
    // The whole list is compared, so the readable card must not raise a toast.
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("无法读取文件：") + kBroken});
    // The card and the blank page that follows a document of odd length.
    EXPECT_EQ(state()->pageCount(), 2);
    EXPECT_EQ(popup->printColor(), kBlue);
    click(popup->printButton());
    ASSERT_TRUE(waitDone());
    const auto prints = printHost.callsOf("printWithCopies");
    ASSERT_EQ(prints.size(), 1u);
    expectA4Bitmaps(decodePrint(*prints[0]), 2);
    // The opener learns that only the card went into the job.
    EXPECT_EQ(done.printed, QList<int>{0});
}

// The preview opens the merged file with the host's PDF page renderer. A
// file it cannot open shows as a document of no pages, with the failure in
// the log; 打印 still hands the file to the render workers, which read it.
TEST_F(PrintPopupTest, AMergedFileTheRendererCannotOpenShowsNoPagesAndPrintsThroughTheWorkers) {
    // Set before open(), since the preview opens the merged file as part of loading.
    host.pdfRender.refuse = true;
    QByteArray log;
    // The console writes into the local `log` by reference, so it must not stay installed once
    // this test returns.
    logger().setConsole(std::make_unique<Console>([&log](const QByteArray& text) { log += text; }));
    open({kMath});
    const bool loaded = waitLoaded();
    // Put back before the result of the wait is asserted: a failing ASSERT leaves the function at
    // once, and the logger would go on writing into a destroyed `log`.
    logger().setConsole(std::make_unique<Console>());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(popup->headerText(), QStringLiteral("总数：1份  共0页"));
    PrintPreviewPanel* panel = popup->preview();
    EXPECT_FALSE(panel->showsLoading());
    EXPECT_FALSE(panel->pageList()->document());
    EXPECT_TRUE(panel->badge()->isVisible());
    EXPECT_EQ(popup->printColor(), kBlue);
    EXPECT_TRUE(QString::fromUtf8(log).contains(QStringLiteral("PDF页面渲染插件无法打开 ") + state()->mergedPdfPath()))
        << log.toStdString();

    click(popup->printButton());
    ASSERT_TRUE(waitDone());
    const auto prints = printHost.callsOf("printWithCopies");
    ASSERT_EQ(prints.size(), 1u);
    // Two pages are printed although the header counted 0, so the job does not take its pages from
    // the preview.
    expectA4Bitmaps(decodePrint(*prints[0]), 2);
}

TEST_F(PrintPopupTest, CopiesThatAreNoNumberOrBelowOneSendNothing) {
    open({kLandscape});
    ASSERT_TRUE(waitLoaded());
    QLineEdit* field = popup->copiesBox()->field();
    const QStringList kErrorThenFailed{QStringLiteral("打印过程中出现错误"), QStringLiteral("打印失败")};
    // One text that is no number and one that is a number below 1; both have to end in the same
    // two toasts.
    for (const QString& typed : {QStringLiteral("ab"), QStringLiteral("-5")}) {
        field->setFocus();
        // Selecting all makes the typed text replace the initial number instead of being added to
        // it.
        field->selectAll();
        QTest::keyClicks(field, typed);
        // Moves the focus away first, as a field that corrected its text on losing focus would
        // hide the bad input from the print step.
        popup->printButton()->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(field->text(), typed);  // survives focus loss
        click(popup->printButton());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state()->isPrinting(); }, 30000));
        const QStringList toasts = toastTexts();
        // The second round may still find the toasts of the first, so only the last two are
        // compared.
        EXPECT_EQ(toasts.mid(toasts.size() - 2), kErrorThenFailed) << typed.toStdString();
        EXPECT_EQ(popup->printLabel(), QStringLiteral("打印"));
    }
    EXPECT_TRUE(printHost.callsOf("printWithCopies").empty());
}

TEST_F(PrintPopupTest, NoPrinterInstalledStopsAtChoosingOne) {
    // Emptied before open(), because the dialog asks for the printers as it opens.
    printHost.printers.clear();
    open({kLandscape});
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(popup->printerSelector()->selectIndex(), -1);
    EXPECT_EQ(popup->printerSelector()->shownText(), QStringLiteral("请选择"));
    click(popup->printButton());
    // Read straight after the click without a wait: the refusal comes before any rendering starts,
    // and the label never changes to the submitting one.
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("请选择打印机")});
    EXPECT_EQ(popup->printLabel(), QStringLiteral("打印"));
}

TEST_F(PrintPopupTest, APrinterQueryErrorShowsItsToastAndFetchesNothing) {
    printHost.printersReply = MethodReply::error("spooler", "RPC server unavailable");
    open({kLandscape});
    // A fixed wait, because loading does not end in this case and so gives nothing to wait for.
    QTest::qWait(500);
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("获取打印机失败")});
    EXPECT_TRUE(state()->isLoading());
    EXPECT_TRUE(popup->preview()->showsLoading());
    // The documents are requested only after the printers are known, so a failed query leaves the
    // service without a single request.
    EXPECT_TRUE(service->fileRequests().isEmpty());
    click(popup->printButton());
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("下载中，请稍等...")));
    click(popup->cancelButton());
    EXPECT_EQ(cancels, 1);
}

// The dialog over documents given by URLs as the service sends them.
CustomPrintPopup* openUrls(QWidget* window, FakeMessenger* messenger, const QStringList& urls,
                           const QStringList& names) {
    // The two empty members are the callbacks, so `dones` and `cancels` do not move and waitDone()
    // would run into its limit. The caller stores the returned dialog in the fixture's `popup`,
    // which state() reads and TearDown() deletes.
    PrintPopupInput input{urls, names, {}, {}};
    auto* popup = new CustomPrintPopup(std::move(input), {.messenger = messenger}, window);
    popup->move(20, 20);
    popup->show();
    QCoreApplication::processEvents();
    return popup;
}

TEST_F(PrintPopupTest, ADocumentUrlWithBlanksAndChineseAsTypedLoads) {
    const QString name = QStringLiteral("Unit 1 课件.pdf");
    // The blank and the Chinese letters go in without percent-encoding, so the dialog itself has
    // to make a valid request of the text.
    const QString typed = QStringLiteral("http://127.0.0.1:%1/files/%2").arg(service->port()).arg(name);
    popup = openUrls(window.get(), &host.messenger, {typed}, {name});
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(popup->headerText(), QStringLiteral("总数：1份  共2页"));
    EXPECT_TRUE(toastTexts().isEmpty());
}

TEST_F(PrintPopupTest, ADocumentThatCannotBeFetchedIsNamedAndTheDialogKeepsWaiting) {
    // The blank inside the host name makes this no usable address, so the failure does not depend
    // on a network.
    const QString unrequestable = QStringLiteral("http://docs .example/讲义.pdf");
    popup = openUrls(window.get(), &host.messenger, {service->fileUrl(kLandscape), unrequestable},
                     {kLandscape, QStringLiteral("讲义.pdf")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !toastTexts().isEmpty(); }, 20000));
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("下载失败：讲义.pdf")});
    // One document that cannot be fetched holds up the whole dialog, although the first one is
    // served. This differs from a fetched but unreadable file, which is left out while the others
    // print.
    EXPECT_TRUE(state()->isLoading());
    EXPECT_TRUE(popup->preview()->showsLoading());
}

// Centred at the design size and at the window's first size, where a
// design unit is two thirds of a pixel.
TEST_F(PrintPopupTest, ShownThroughTheCentreOverlayAScrimTapCancels) {
    for (const QSize size : {QSize(1920, 1080), QSize(1280, 720)}) {
        SCOPED_TRACE(size.width());
        openWindow(size);
        // Starts each round from zero, so that the expected 1 is the tap of this window size.
        cancels = 0;
        PrintPopupInput input{{service->fileUrl(kLandscape)}, {kLandscape}, [this] { ++cancels; }, {}};
        OverlayEntry entry;
        // The callback receives the overlay entry; keeping a copy of it is what lets the test
        // remove the dialog again.
        CustomPrintPopup::showCentred([&](OverlayEntry e) { entry = e; }, window.get(), std::move(input),
                                      {.messenger = &host.messenger});
        settle();
        // Looked up in the window because showCentred() hands no dialog to the test. The fixture's
        // `popup` stays null, and TearDown() has nothing to delete.
        auto* shown = window->findChild<CustomPrintPopup*>();
        ASSERT_NE(shown, nullptr);
        // At 1280 x 720 this is 596 x 462, two thirds of 894 x 693.
        EXPECT_EQ(shown->size(), QSize(su::wi(894), su::hi(693)));
        // An odd free height cannot split evenly: half a pixel either way.
        const QPoint off = boxOf(shown).center() - window->rect().center();
        EXPECT_LE(std::abs(off.x()), 1);
        EXPECT_LE(std::abs(off.y()), 1);
        // Near the window's corner and outside the dialog, which at 1280 x 720 begins at about
        // 342, 129.
        tapAt(QPoint(5, 5));
        EXPECT_EQ(cancels, 1);
        // The cancel callback only counts, so the entry has to be taken out here before the next
        // round looks for its own dialog.
        entry.remove();
        settle();
    }
}

}

namespace {

// Sends one wheel notch per step straight to `target`. Positive steps scroll down, which in Qt is
// a negative angle of 120 per notch; negative steps scroll up.
void wheel(QWidget* target, int steps) {
    const QPoint at = target->rect().center();
    for (int i = 0; i < std::abs(steps); ++i) {
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, steps > 0 ? -120 : 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &event);
    }
    QCoreApplication::processEvents();
}

TEST_F(PrintPopupTest, ScrollingThePreviewMovesThumbAndBadgeAndCountsThePage) {
    open({kCard, kLandscape, kMath});
    ASSERT_TRUE(waitLoaded());
    PrintPreviewPanel* panel = popup->preview();
    PdfPageList* pages = panel->pageList();
    // Thumb and badge are compared with the page list in the panel's coordinates, so the list's
    // own top is their zero and not the panel's edge.
    const int top = pages->geometry().top();
    EXPECT_EQ(panel->thumb()->y(), top);
    EXPECT_EQ(panel->badge()->y(), top);
    EXPECT_EQ(panel->badge()->text(), QStringLiteral("1"));

    // Far more notches than six pages need: the list stops at its end, so the exact number does
    // not matter.
    wheel(pages->viewport(), 200);  // to the end
    EXPECT_EQ(state()->currentPage(), 6);
    EXPECT_EQ(panel->badge()->text(), QStringLiteral("6"));
    const int free = pages->height();
    // At the end both touch the bottom of the list. Each has its own height taken off, so the two
    // travel different distances over the same scroll.
    EXPECT_EQ(panel->thumb()->y(), top + free - panel->thumb()->height());
    EXPECT_EQ(panel->badge()->y(), top + free - panel->badge()->height());
    EXPECT_EQ(panel->thumb()->geometry().right(), pages->geometry().right());

    wheel(pages->viewport(), -200);  // back to the start
    EXPECT_EQ(panel->badge()->text(), QStringLiteral("1"));
    EXPECT_EQ(panel->thumb()->y(), top);
}

}
