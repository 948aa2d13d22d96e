#include "common/widget/custom_print_popup/custom_print_popup.h"
#include "common/widget/overlay_layer.h"
#include "common/widget/tap_area.h"
#include "pages/home/home_page_table.h"
#include "pages/course_detail/course_detail_card.h"
#include "pages/course_detail/course_detail_controller.h"
#include "pages/course_detail/course_detail_page.h"
#include "pages/course_detail/course_detail_print_dialog.h"
#include "support/fake_print_host.h"
#include "support/page_test.h"
#include "tools/downloader/file_downloader.h"
#include "tools/storage_service.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
using Json = ServiceDouble::Json;

// The board handing a member's requests to the print dialog, printing them
// through a fake host and reporting them.
class CourseDetailPrintTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("manager-tests-course-detail"));
        QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).removeRecursively();
        ASSERT_TRUE(temp.isValid());
        StorageService::initAt(temp.filePath(QStringLiteral("prefs.ini")));
        FileDownloader::instance()->setRetryDelay(std::chrono::milliseconds(5));
        printHost.printers = {QStringLiteral("办公室激光打印机")};
        printHost.install(host.messenger);
        page = HomePages::buildAs<CourseDetailPage>(HomePages::kClassBoardMenuId, root.get());
        page->setGeometry(QRect(200, 100, 1700, 960));
        page->show();
        OverlayLayer::of(root.get())->raise();
        waitIdle("memberSignList");
        tapOn(page->cardOf(1001)->printButton());
        waitIdle("memberSignPrintList");
        panel = root->findChild<CourseDetailPrintDialog*>();
        ASSERT_TRUE(panel);
    }
    void TearDown() override {
        delete page;
        PageTest::TearDown();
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
    FakePrintHost printHost;
    QTemporaryDir temp;
    CourseDetailPage* page = nullptr;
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
}
