#include "class_board_fixture.h"
#include "common/widget/custom_print_popup/custom_print_popup.h"
#include "common/widget/overlay_layer.h"
#include "common/widget/tap_area.h"
#include "pages/home/home_page_table.h"
#include "pages/course_detail/course_detail_card.h"
#include "pages/course_detail/course_detail_controller.h"
#include "pages/course_detail/course_detail_page.h"
#include "pages/course_detail/course_detail_print_dialog.h"
#include "support/printing_set_up.h"

namespace {
using Json = ServiceDouble::Json;

// The board handing a member's requests to the print dialog, printing them
// through a fake host and reporting them.
class CourseDetailPrintTest : public ClassBoardTest, protected PrintingSetUp {
protected:
    // The printing is set up before the board opens.
    void SetUp() override {
        PageTest::SetUp();
        setUpPrinting(QStringLiteral("manager-tests-course-detail"), host, {QStringLiteral("办公室激光打印机")});
        if (HasFatalFailure()) return;
        openBoard();
        tapOn(page->cardOf(1001)->printButton());
        waitIdle("memberSignPrintList");
        panel = root->findChild<CourseDetailPrintDialog*>();
        ASSERT_TRUE(panel);
    }
    CustomPrintPopup* popup() const {
        auto entry = page->controller()->printPopupEntry();
        return entry.mounted() ? entry.widget()->findChild<CustomPrintPopup*>() : nullptr;
    }
    void openPopup() {
        tapOn(panel->rows()[0]);
        tapOn(panel->printButton());
        ASSERT_TRUE(popup());
        ASSERT_TRUE(QTest::qWaitFor([&] { return popup() && !popup()->state()->isLoading(); }, 30000));
    }

    FakeHost host;
    CourseDetailPrintDialog* panel = nullptr;
};

TEST_F(CourseDetailPrintTest, PrintsTheTickedRequestsAndReportsThemForThatMember) {
    openPopup();
    tapOn(popup()->printButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service->requestsFor("printCommit").isEmpty(); }, 60000));
    waitIdle("printCommit");
    waitIdle("memberSignPrintList");
    EXPECT_EQ(printHost.callsOf("printWithCopies").size(), 1u);
    EXPECT_EQ(service->requestsFor("printCommit")[0].param,
              (Json{{"ids", "[9902,9903]"}, {"status", 1}, {"member_id", 1001}}));
    EXPECT_FALSE(page->controller()->printPopupEntry().mounted());
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("已提交打印机:办公室激光打印机")));
    EXPECT_EQ(StorageService::sp->getString(StorageService::kSelectPrinter), QStringLiteral("办公室激光打印机"));
    // The panel stays open with what is left, nothing ticked.
    ASSERT_EQ(panel->rows().size(), 1);
    EXPECT_EQ(page->controller()->printList(1001).at(0).id, 9901);
    EXPECT_FALSE(page->controller()->printList(1001).at(0).isSelected);
    EXPECT_EQ(panel->selectAllText(), QStringLiteral("全选"));
}

TEST_F(CourseDetailPrintTest, CancellingReportsNothing) {
    openPopup();
    tapOn(popup()->cancelButton());
    EXPECT_FALSE(page->controller()->printPopupEntry().mounted());
    QTest::qWait(50);
    EXPECT_TRUE(service->requestsFor("printCommit").isEmpty());
    EXPECT_EQ(panel->rows().size(), 3);
}

// The board left (another page of the rail) before its print was reported:
// the requests are reported all the same, both when the dialog had already
// printed and when the host was still spooling the job.
TEST_F(CourseDetailPrintTest, APrintEndingAfterTheBoardWentIsStillReported) {
    for (const bool spooling : {false, true}) {
        SCOPED_TRACE(spooling ? "while the host spools" : "after the host answered");
        service->reset();
        if (!page) {
            openBoard();
            tapOn(page->cardOf(1001)->printButton());
            waitIdle("memberSignPrintList");
            panel = root->findChild<CourseDetailPrintDialog*>();
            ASSERT_TRUE(panel);
        }
        printHost.printReplyDelayMs = spooling ? 300 : 0;
        openPopup();
        QPointer<CustomPrintPopup> dialog = popup();
        tapOn(dialog->printButton());
        if (spooling)
            ASSERT_TRUE(QTest::qWaitFor([&] { return !printHost.callsOf("printWithCopies").empty(); }, 30000));
        else
            ASSERT_TRUE(QTest::qWaitFor([&] { return dialog && dialog->state()->isSubmitted(); }, 30000));
        printHost.calls.clear();
        delete page;
        page = nullptr;
        panel = nullptr;
        settle();
        ASSERT_FALSE(registry().find<CourseDetailController>());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !service->requestsFor("printCommit").isEmpty(); }, 5000));
        EXPECT_EQ(service->requestsFor("printCommit")[0].param,
                  (Json{{"ids", "[9902,9903]"}, {"status", 1}, {"member_id", 1001}}));
        waitIdle("printCommit");
    }
}

// The done call comes a second after the print. A dialog cancelled in that
// second and another opened from the panel: the late call still reports the
// first dialog's requests and takes away only the first dialog.
TEST_F(CourseDetailPrintTest, ALateDoneLeavesTheDialogOpenedAfterItAndReportsItsOwnRequests) {
    openPopup();
    QPointer<CustomPrintPopup> first = popup();
    tapOn(first->printButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return first && first->state()->isSubmitted(); }, 30000));
    tapOn(first->cancelButton());
    ASSERT_FALSE(popup());
    tapOn(panel->rows()[1]);
    tapOn(panel->printButton());
    QPointer<CustomPrintPopup> second = popup();
    ASSERT_TRUE(second);
    ASSERT_EQ(second->state()->input().names.size(), 1);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !service->requestsFor("printCommit").isEmpty(); }, 5000));
    waitIdle("printCommit");
    waitIdle("memberSignPrintList");
    EXPECT_EQ(service->requestsFor("printCommit")[0].param,
              (Json{{"ids", "[9902,9903]"}, {"status", 1}, {"member_id", 1001}}));
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("已提交打印机:办公室激光打印机")));
    ASSERT_TRUE(second) << "the late call closed the dialog opened after it";
    EXPECT_EQ(popup(), second.data());
    ASSERT_TRUE(QTest::qWaitFor([&] { return second && !second->state()->isLoading(); }, 30000));
    EXPECT_TRUE(QFile::exists(second->state()->mergedPdfPath())) << "the late call deleted the second dialog's file";
    dismissToasts();
    tapOn(second->cancelButton());
    EXPECT_FALSE(popup());
    EXPECT_FALSE(page->controller()->printPopupEntry().mounted());
}
}
