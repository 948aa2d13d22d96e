// Print dialogs opened one after the other, or side by side from two
// openers, each with its own documents: every dialog prints the pages it
// merged and previewed, and each opener deletes only its own dialog's files.

#include "common/widget/custom_print_popup/custom_print_popup.h"
#include "pages/course_detail/course_detail_controller.h"
#include "pages/home/home_page_table.h"
#include "pages/print/print_page.h"
#include "pages/print/print_page_parts.h"
#include "platform/standard_codec.h"
#include "support/fake_host.h"
#include "support/page_test.h"
#include "support/printing_set_up.h"

#include <QDir>
#include <QElapsedTimer>
#include <QUrl>
#include <QFileInfo>

namespace {

const QString kPrinter = QStringLiteral("办公室激光打印机");
// The first lesson's links: 强化练习 serves a document of 2 pages, 课后小测
// one of 3.
constexpr int kExercise = 1;
constexpr int kQuiz = 2;

class PrintJobsApartTest : public PageTest, protected PrintingSetUp {
protected:
    void SetUp() override {
        PageTest::SetUp();
        setUpPrinting(QStringLiteral("manager-tests-print-jobs"), host, {kPrinter});
        StorageService::sp->setString(StorageService::kTermId, QString());
        StorageService::sp->setString(StorageService::kEditionId, QString());
        page = showPage(HomePages::buildAs<PrintPage>(HomePages::kPrintMenuId, pageArea()));
        waitIdle("printTextbook");
        ASSERT_GE(page->lessonRows().size(), 2);
    }
    void TearDown() override {
        delete page;
        PageTest::TearDown();
    }
    QList<CustomPrintPopup*> popups() const {
        QList<CustomPrintPopup*> out;
        for (CustomPrintPopup* p : root->findChildren<CustomPrintPopup*>())
            if (p->isVisible()) out.append(p);
        return out;
    }
    CustomPrintPopup* openLessonLink(int link) {
        const QList<CustomPrintPopup*> before = popups();
        tapOn(page->lessonRows().at(1)->links().at(link));
        for (CustomPrintPopup* p : popups())
            if (!before.contains(p)) return p;
        return nullptr;
    }
    static bool waitLoaded(CustomPrintPopup* popup) {
        return QTest::qWaitFor([&] { return !popup->state()->isLoading(); }, 20000);
    }
    // The pages of every "printWithCopies" the host got, and its job names.
    std::vector<size_t> pagesSent() const {
        std::vector<size_t> out;
        for (const MethodCall* call : printHost.callsOf("printWithCopies")) {
            const auto* bitmaps = call->arguments.find("bitmaps");
            const auto* list = bitmaps ? bitmaps->get<EncodableList>() : nullptr;
            out.push_back(list ? list->size() : 0);
        }
        return out;
    }
    static QString jobName(const MethodCall& call) {
        const auto* v = call.arguments.find("saveName");
        const auto* s = v ? v->get<std::string>() : nullptr;
        return s ? QString::fromStdString(*s) : QString();
    }
    qsizetype requestsOf(const QString& file) const {
        qsizetype n = 0;
        for (const auto& r : service->fileRequests())
            if (QUrl::fromPercentEncoding(r.path).contains(file)) ++n;
        return n;
    }
    // The open dialogs' lock files lie beside their folders.
    QStringList jobFolders() const {
        return QDir(QDir(cache).filePath(QStringLiteral("print_jobs"))).entryList(QDir::NoDotAndDotDot | QDir::Dirs);
    }

    FakeHost host;
    PrintPage* page = nullptr;
};

TEST_F(PrintJobsApartTest, ADialogCancelledWhileDownloadingLeavesTheNextOneItsOwnPages) {
    service->scriptFile(QStringLiteral("英语阅读.pdf"), {.failTimes = 0, .delayMs = 1500});
    CustomPrintPopup* first = openLessonLink(kQuiz);
    ASSERT_TRUE(first);
    tapOn(first->cancelButton());
    EXPECT_TRUE(popups().isEmpty());

    CustomPrintPopup* second = openLessonLink(kExercise);
    ASSERT_TRUE(second);
    ASSERT_TRUE(waitLoaded(second));
    EXPECT_EQ(second->state()->pageCount(), 2);
    const QString merged = second->state()->mergedPdfPath();
    EXPECT_EQ(QFileInfo(merged).fileName(), QStringLiteral("合并后文档.pdf"));
    // The first dialog's document arrives late, once the second is ready:
    // wait until it has stopped being asked for (a retry included) for
    // longer than one answer takes.
    QElapsedTimer quiet;
    qsizetype asked = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            settle();
            const qsizetype now = requestsOf(QStringLiteral("英语阅读.pdf"));
            if (now != asked) {
                asked = now;
                quiet.start();
            }
            return asked > 0 && quiet.elapsed() > 2000;
        },
        30000));
    EXPECT_EQ(jobFolders().size(), 1) << "the cancelled dialog's late batch leaves nothing behind";

    tapOn(second->printButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return popups().isEmpty(); }, 30000));
    EXPECT_EQ(pagesSent(), std::vector<size_t>{2});
    const auto prints = printHost.callsOf("printWithCopies");
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(jobName(*prints[0]), QStringLiteral("第1讲 我的学校-强化练习.pdf"));
    EXPECT_FALSE(QFile::exists(merged));
    EXPECT_TRUE(jobFolders().isEmpty());
}

TEST_F(PrintJobsApartTest, TwoDialogsOfTwoOpenersEachDeleteOnlyTheirOwnFiles) {
    auto* board = registry().put<CourseDetailController>();
    board->setPageContext(pageArea());
    const auto sign = std::make_shared<CourseDetailController::Sign>(CourseDetailController::Sign{.memberId = 1001});
    CustomPrintPopup* pageDialog = openLessonLink(kExercise);
    // The board's dialog opens over the textbook page's, as the top bar's
    // list can.
    board->printerToPrintPopup(pageArea(), {service->fileUrl(QStringLiteral("英语阅读.pdf"))},
                               {QStringLiteral("英语阅读.pdf")}, sign, 0, {9903});
    ASSERT_TRUE(board->printPopupEntry().mounted());
    CustomPrintPopup* boardDialog = board->printPopupEntry().widget()->findChild<CustomPrintPopup*>();
    ASSERT_TRUE(boardDialog && pageDialog);
    ASSERT_TRUE(waitLoaded(boardDialog) && waitLoaded(pageDialog));
    const QString boardFile = boardDialog->state()->mergedPdfPath();
    const QString pageFile = pageDialog->state()->mergedPdfPath();
    EXPECT_NE(boardFile, pageFile);
    EXPECT_EQ(QFileInfo(boardFile).fileName(), QFileInfo(pageFile).fileName());
    EXPECT_EQ(jobFolders().size(), 2);

    tapOn(boardDialog->cancelButton());
    EXPECT_FALSE(board->printPopupEntry().mounted());
    EXPECT_FALSE(QFile::exists(boardFile));
    EXPECT_TRUE(QFile::exists(pageFile));

    tapOn(pageDialog->printButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return popups().isEmpty(); }, 30000));
    EXPECT_EQ(pagesSent(), std::vector<size_t>{2});
    EXPECT_FALSE(QFile::exists(pageFile));
    EXPECT_TRUE(jobFolders().isEmpty());
    EXPECT_TRUE(service->requestsFor("printCommit").isEmpty());
}

// The done call comes a second after the print. A dialog cancelled in that
// second and another opened from the page: the late call takes away only the
// first dialog, and still stores the printer and says where it went.
TEST_F(PrintJobsApartTest, ALateDoneLeavesTheDialogOpenedAfterIt) {
    QPointer<CustomPrintPopup> first = openLessonLink(kExercise);
    ASSERT_TRUE(first);
    ASSERT_TRUE(waitLoaded(first));
    tapOn(first->printButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return first && first->state()->isSubmitted(); }, 30000));
    tapOn(first->cancelButton());
    ASSERT_TRUE(popups().isEmpty());
    QPointer<CustomPrintPopup> second = openLessonLink(kQuiz);
    ASSERT_TRUE(second);

    const QString done = QStringLiteral("已提交打印机:") + kPrinter;
    ASSERT_TRUE(QTest::qWaitFor([&] { return toastTexts().contains(done); }, 5000));
    settle();
    EXPECT_EQ(StorageService::sp->getString(StorageService::kSelectPrinter), kPrinter);
    ASSERT_TRUE(second) << "the late call closed the dialog opened after it";
    EXPECT_EQ(popups(), QList<CustomPrintPopup*>{second.data()});
    ASSERT_TRUE(waitLoaded(second));
    EXPECT_TRUE(QFile::exists(second->state()->mergedPdfPath())) << "the late call deleted the second dialog's file";
    EXPECT_EQ(jobFolders().size(), 1);
    dismissToasts();
    tapOn(second->cancelButton());
    EXPECT_TRUE(popups().isEmpty());
    EXPECT_TRUE(jobFolders().isEmpty());
}

}  // namespace
