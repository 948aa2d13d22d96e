// The print-request list as a user meets it: opened from the top bar of the
// home window, ticked, printed through the print dialog on a fake host, and
// deleted, against the service double.

#include "../../home/home_fixture.h"

#include "common/screen_util.h"
#include "common/widget/border_line_button.h"
#include "common/widget/custom_print_popup/custom_print_popup.h"
#include "common/widget/custom_toast.h"
#include "common/widget/filled_button.h"
#include "common/widget/overlay_layer.h"
#include "pages/home/home_page.h"
#include "pages/home/home_print_entry.h"
#include "pages/home/home_top_bar.h"
#include "pages/home_print_list/dialog/print_list_custom_dialog.h"
#include "support/printing_set_up.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QLayout>

using Json = ServiceDouble::Json;

namespace {

const QString kPrinter = QStringLiteral("办公室激光打印机");

// Joins the home window with a fake printing host that offers the single printer kPrinter. The
// printing side is set up before the page is built, and each test then opens the list through the
// top bar as a user would.
class PrintListDialogTest : public HomeWindowBase, protected PrintingSetUp {
protected:
    void SetUp() override {
        HomeWindowBase::SetUp();
        setUpPrinting(QStringLiteral("manager-tests-print-list"), host, {kPrinter});
        // A fatal assertion inside a helper returns from that helper alone, so SetUp has to ask
        // before it goes on to build the page.
        if (HasFatalFailure()) return;
        buildPage();
        settle();
    }
    // Clicks the middle of the widget and lets the events that follow run, so the caller can check
    // the result on the next line.
    static void tap(QWidget* w) {
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        settle();
    }
    // Waits for the requests started by opening to finish before it looks for the list. A list
    // that exists but is hidden counts as not open and gives null.
    PrintListCustomDialog* openList() {
        tap(page->topBar()->printEntry()->button());
        waitIdle();
        auto* list = host.view->findChild<PrintListCustomDialog*>();
        return list && list->isVisible() ? list : nullptr;
    }
    // Only a visible dialog counts, because a closed one may still be a child of the view.
    CustomPrintPopup* popup() const {
        for (CustomPrintPopup* p : host.view->findChildren<CustomPrintPopup*>())
            if (p->isVisible()) return p;
        return nullptr;
    }
    QStringList toastTexts() const {
        QStringList out;
        for (OverlayEntryWidget* entry : OverlayLayer::of(host.view.get())->entries())
            if (auto* toast = entry->findChild<CustomToast*>()) out.append(toast->text());
        return out;
    }
    // With a name, reads the label of that object name; with null, the last label that has any
    // text. A widget without a match adds an empty string, so the result keeps one entry per
    // widget and positions still agree.
    static QStringList texts(const QList<Tappable*>& widgets, const char* name) {
        QStringList out;
        for (Tappable* w : widgets) {
            QLabel* label = name ? w->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
            if (!name)
                for (QLabel* l : w->findChildren<QLabel*>())
                    if (!l->text().isEmpty()) label = l;
            out.append(label ? label->text() : QString());
        }
        return out;
    }
    static bool ticked(QWidget* w) { return w->property("ticked").toBool(); }
};

}  // namespace

TEST_F(PrintListDialogTest, ListsTheRequestsUnderTheirMembers) {
    PrintListCustomDialog* list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->width(), 410);
    EXPECT_EQ(list->height(), page->height());
    // Both right edges are mapped into the host view, where they can be compared: the list sits
    // flush with the right side of the page.
    EXPECT_EQ(list->mapTo(host.view.get(), QPoint(list->width(), 0)).x(), page->mapTo(host.view.get(), QPoint(page->width(), 0)).x());
    EXPECT_EQ(texts(list->headers(), nullptr), (QStringList{QStringLiteral("李思源"), QStringLiteral("张雨涵")}));
    EXPECT_EQ(texts(list->rows(), "PrintListName"),
              (QStringList{QStringLiteral("学案03 学校生活.pdf"), QStringLiteral("Unit1 练习二"), QStringLiteral("阶段测试答题卡")}));
    EXPECT_EQ(texts(list->rows(), "PrintListDetail").first(), QStringLiteral("英语·2025-03-08 09:41:00提交"));
    EXPECT_EQ(list->selectAllLabel()->text(), QStringLiteral("全选"));

    // The first header covers the first two rows. Tapping it ticks those and leaves the third,
    // which belongs to the other member.
    tap(list->headers().at(0));
    EXPECT_TRUE(ticked(list->headers().at(0)));
    EXPECT_TRUE(ticked(list->rows().at(0)));
    EXPECT_TRUE(ticked(list->rows().at(1)));
    EXPECT_FALSE(ticked(list->rows().at(2)));
    tap(list->rows().at(2));
    // The third row was the last one missing, so the label now offers to clear the selection, and
    // the tap on it further down unticks the rows.
    EXPECT_EQ(list->selectAllLabel()->text(), QStringLiteral("取消全选"));
    EXPECT_FALSE(ticked(list->headers().at(1)));  // rows never tick their header
    QTest::qWait(50);
    const QString file = screenshot::save(host.view.get(), QStringLiteral("print_list_custom_dialog"));
    EXPECT_TRUE(QFileInfo::exists(file));
    tap(list->selectAllButton());
    EXPECT_FALSE(ticked(list->rows().at(0)));
    EXPECT_EQ(list->selectAllLabel()->text(), QStringLiteral("全选"));

    tap(list->backButton());
    EXPECT_FALSE(home->isPrintListShown());
    EXPECT_FALSE(host.view->findChild<PrintListCustomDialog*>() && host.view->findChild<PrintListCustomDialog*>()->isVisible());
}

TEST_F(PrintListDialogTest, PrintWithNothingTickedOnlySaysSo) {
    PrintListCustomDialog* list = openList();
    ASSERT_TRUE(list);
    tap(list->printButton());
    // The whole list of toasts is compared, so a second message would fail here too.
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("请选择打印选项")});
    EXPECT_FALSE(popup());
}

TEST_F(PrintListDialogTest, PrintedRequestsAreReportedAndLeaveListAndBadge) {
    PrintListCustomDialog* list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(page->topBar()->printEntry()->badge()->text(), QStringLiteral("3"));
    // The lower row is ticked first on purpose. The order of ticking decides the order of printing
    // and of the report: the names below start with Unit1, and the ids are sent as 9902 and then
    // 9901.
    tap(list->rows().at(1));
    tap(list->rows().at(0));
    tap(list->printButton());
    CustomPrintPopup* dialog = popup();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->size(), QSize(894, 693));
    // Unit1 has no extension in the list and gets .pdf here, while the other name already ends in
    // .pdf and is not given a second one.
    EXPECT_EQ(dialog->state()->input().names,
              (QStringList{QStringLiteral("Unit1 练习二.pdf"), QStringLiteral("学案03 学校生活.pdf")}));
    EXPECT_TRUE(list->isVisible());

    // A reload landing while the dialog is open clears the selection; the
    // report still names the requests that were handed over.
    home->getPrintList();
    waitIdle();
    EXPECT_TRUE(home->printRequests()->selectedPrintItems.isEmpty());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->state()->isLoading(); }, 20000));
    tap(dialog->printButton());
    // The request must have reached the service and its reply must be back, since the list and the
    // badge change only after that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent("printCommit") == 1 && !agent().isInFlight(QStringLiteral("printCommit")); }, 30000));
    waitIdle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return home->printRequests()->printItems.size() == 1; }, 5000));
    // The ids travel as a text that holds an array, not as an array. Printing reports status 1,
    // deleting status 2.
    EXPECT_EQ(service->requestsFor("printCommit").front().param.dump(), R"({"ids":"[9902,9901]","status":1})");
    // Two requests were ticked but the printer is called once, as both go out as one merged
    // document.
    EXPECT_EQ(printHost.callsOf("printWithCopies").size(), 1u);
    EXPECT_FALSE(popup());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->rows().size(), 1);
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("已提交打印机:") + kPrinter));
    // The printer that was used is stored as the chosen one.
    EXPECT_EQ(StorageService::sp->getString(StorageService::kSelectPrinter), kPrinter);
    // The badge is waited for apart from the list: it went from 3 to 1, but may follow later than
    // the rows.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->topBar()->printEntry()->badge()->text() == QStringLiteral("1"); }, 8000));
}

TEST_F(PrintListDialogTest, CancelClosesOnlyTheDialog) {
    PrintListCustomDialog* list = openList();
    ASSERT_TRUE(list);
    tap(list->rows().at(2));
    tap(list->printButton());
    CustomPrintPopup* dialog = popup();
    ASSERT_TRUE(dialog);
    tap(dialog->cancelButton());
    EXPECT_FALSE(popup());
    EXPECT_TRUE(list->isVisible());
    // Cancelling reports nothing, so the request stays open at the service.
    EXPECT_EQ(sent("printCommit"), 0);
}

// The done call comes a second after the print. A dialog cancelled in that
// second and another opened from the list: the late call still reports the
// first dialog's requests and takes away only the first dialog.
TEST_F(PrintListDialogTest, ALateDoneLeavesTheDialogOpenedAfterItAndReportsItsOwnRequests) {
    PrintListCustomDialog* list = openList();
    ASSERT_TRUE(list);
    tap(list->rows().at(1));
    tap(list->printButton());
    // The dialog may be deleted while events run in the waits below. QPointer then turns null, and
    // each condition checks it before use.
    QPointer<CustomPrintPopup> first = popup();
    ASSERT_TRUE(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first && !first->state()->isLoading(); }, 20000));
    tap(first->printButton());
    // Submitted means that the print went out while the done call is still to come. Cancelling has
    // to happen inside that gap.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first && first->state()->isSubmitted(); }, 30000));
    tap(first->cancelButton());
    ASSERT_FALSE(popup());
    tap(list->rows().at(2));
    tap(list->printButton());
    QPointer<CustomPrintPopup> second = popup();
    ASSERT_TRUE(second);
    // The first row ticked is still selected, so the second dialog holds two documents. That makes
    // its requests differ from those of the first, which had one.
    EXPECT_EQ(second->state()->input().names.size(), 2);

    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sent("printCommit") == 1 && !agent().isInFlight(QStringLiteral("printCommit")); }, 5000));
    waitIdle();
    // Only 9902, the request of the first dialog. Taking the ids from the current selection would
    // have added the third row's.
    EXPECT_EQ(service->requestsFor("printCommit").front().param.dump(), R"({"ids":"[9902]","status":1})");
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("已提交打印机:") + kPrinter));
    EXPECT_TRUE(list->isVisible());
    ASSERT_TRUE(second) << "the late call closed the dialog opened after it";
    EXPECT_EQ(popup(), second.data());
    ASSERT_TRUE(QTest::qWaitFor([&] { return second && !second->state()->isLoading(); }, 20000));
    // The second dialog has its own merged file, and cleaning up after the first must not touch
    // it.
    EXPECT_TRUE(QFile::exists(second->state()->mergedPdfPath())) << "the late call deleted the second dialog's file";
    tap(second->cancelButton());
    EXPECT_FALSE(popup());
}

TEST_F(PrintListDialogTest, ADeleteClosesTheListAndLowersTheBadge) {
    PrintListCustomDialog* list = openList();
    ASSERT_TRUE(list);
    tap(list->rows().at(2));
    tap(list->deleteButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent("printCommit") == 1 && !agent().isInFlight(QStringLiteral("printCommit")); }, 5000));
    waitIdle();
    // The third row is request 9910, sent with status 2 for a deletion.
    EXPECT_EQ(service->requestsFor("printCommit").front().param.dump(), R"({"ids":"[9910]","status":2})");
    // A deletion closes the list, whereas after printing it stays open with the rows that are
    // left.
    EXPECT_FALSE(home->isPrintListShown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->topBar()->printEntry()->badge()->text() == QStringLiteral("2"); }, 8000));
}

TEST_F(PrintListDialogTest, FollowsAChangeOfTheScreenUnits) {
    PrintListCustomDialog* list = openList();
    ASSERT_TRUE(list);
    // Half of 1920 by 1080, so every size below is half its full value: the width goes from 410 to
    // 205 and the buttons from 100 by 40 to 50 by 20.
    ScreenUtil::instance().setWindowSize(QSize(960, 540));
    settle();
    EXPECT_EQ(list->width(), 205);
    EXPECT_EQ(list->printButton()->size(), QSize(50, 20));
    EXPECT_EQ(list->deleteButton()->size(), QSize(50, 20));
    EXPECT_EQ(list->rows().first()->height(), 32);
    EXPECT_EQ(list->headers().first()->height(), 24);
    EXPECT_EQ(list->findChild<QWidget*>(QStringLiteral("PrintListBottom"))->height(), 40);
    // Rebuilt rows keep what they show and what a tap does.
    EXPECT_EQ(texts(list->rows(), "PrintListName").first(), QStringLiteral("学案03 学校生活.pdf"));
    tap(list->rows().at(0));
    EXPECT_TRUE(ticked(list->rows().at(0)));
    // Going back must restore the full sizes. ScreenUtil is one shared instance, so this also
    // keeps the halved units from reaching later tests.
    ScreenUtil::instance().setWindowSize(QSize(1920, 1080));
    settle();
    EXPECT_EQ(list->width(), 410);
    EXPECT_EQ(list->printButton()->size(), QSize(100, 40));
}
