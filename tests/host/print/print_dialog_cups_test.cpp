// The whole way of a print: the real dialog downloads a served document,
// merges it, shows it with the host's PDF page renderer from its print
// module and renders it, and the host's channel spools it into the CUPS
// queue of the virtual PDF printer.

#include "common/widget/custom_print_popup/copies_box.h"
#include "common/widget/custom_print_popup/custom_print_popup.h"
#include "common/widget/tap_area.h"
#include "common/widget/window_fixture.h"
#include "cups_pdf.h"
#include "host_messenger.h"
#include "platform/host.h"
#include "plugins/pdf_render_loader.h"
#include "print/cups_print_backend.h"
#include "print_channel.h"
#include "print_module_loader.h"
#include "support/page_test.h"
#include "support/test_paths.h"
#include "tools/downloader/file_downloader.h"
#include "tools/storage_service.h"

#include <QComboBox>
#include <QDir>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sstream>

namespace {

// The host's messenger, counting what the client sends it.
class CountingMessenger : public HostMessenger {
public:
    // Raised before the message is passed on, so a reply that comes back inside the send already
    // finds its message counted.
    int sent = 0;
    void send(const std::string& channel, const QByteArray& message, Reply reply) override {
        ++sent;
        HostMessenger::send(channel, message, std::move(reply));
    }
};

// Wires the host's parts together by hand: the popup sends through the messenger, the channel
// listening there hands the job to the CUPS back end, and the page renderer is reached through the
// plug-in registry of the attached context.
class PrintDialogToCupsTest : public ServiceTest, protected ShownWindow {
protected:
    using ShownWindow::settle;

    void SetUp() override {
        ServiceTest::SetUp();
        openWindow(QSize(1920, 1080));
        // A fatal failure inside a called function only returns from that function, so it has to
        // be looked for here before the window is used.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(cups_pdf::printerName()))
            << "no CUPS queue " << cups_pdf::printerName().toStdString() << ": run scripts/test.d/cups";
        // Test mode moves the writable locations away from the user's own, so the recursive
        // removal in TearDown cannot reach a real cache.
        QStandardPaths::setTestModeEnabled(true);
        // Of this process alone: its TearDown empties it.
        QCoreApplication::setApplicationName(QStringLiteral("manager-tests-print-dialog-cups-") +
                                             QString::number(QCoreApplication::applicationPid()));
        ASSERT_TRUE(temp.isValid());
        StorageService::initAt(temp.filePath(QStringLiteral("prefs.ini")));
        // Stored before a popup is made: the first test expects this printer to be the one shown
        // without choosing it.
        StorageService::sp->setString(StorageService::kSelectPrinter, cups_pdf::printerName());
        FileDownloader::instance()->setRetryDelay(std::chrono::milliseconds(5));
        plugins.add(plugin_names::kPdfRender, &pdfRender);
        // The context points at members of this fixture, which is why TearDown attaches null
        // before they are destroyed.
        context = HostContext{&plugins, &messenger, window.get(), {}, testPaths::dataDir()};
        Host::attach(&context);
    }
    void TearDown() override {
        // The popup goes first, while its window, the messenger and the attached context still
        // exist. Deleting null is harmless when a test has already removed it.
        delete popup;
        settle();
        Host::attach(nullptr);
        QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).removeRecursively();
        closeWindow();
        ServiceTest::TearDown();
    }

    // Declaration order counts from here on: the back end writes to these streams, the channel
    // uses the messenger and the back end, and the renderer uses the print module. Each stands
    // after what it uses, so it is destroyed before it.
    std::ostringstream out, err;
    std::shared_ptr<CupsPrintBackend> backend = std::make_shared<CupsPrintBackend>(out, err);
    CountingMessenger messenger;
    PrintChannel channel{&messenger, backend};
    PrintModuleLoader printModule{QDir(testPaths::dataDir()).filePath(QStringLiteral("host_print"))};
    PdfRenderLoader pdfRender{&printModule};
    PluginRegistry plugins;
    HostContext context;
    QTemporaryDir temp;
    CustomPrintPopup* popup = nullptr;
};

TEST_F(PrintDialogToCupsTest, TwoJobsInARowReachTheQueueEachWithItsOwnPages) {
    struct Job {
        QString file;
        int copies;
        int pages;  // in the queue's PDF: the document's pages times the copies
    };
    // Three pages in two copies make 6, two pages in one copy make 2. The totals differ, so a job
    // that got the other's pages or copies shows up.
    const Job jobs[] = {{QStringLiteral("英语阅读.pdf"), 2, 6}, {QStringLiteral("math-exercise-2p.pdf"), 1, 2}};
    QStringList names;
    for (const Job& job : jobs) {
        SCOPED_TRACE(job.file.toStdString());
        const QString name = cups_pdf::uniqueJobName(QStringLiteral("dialog")) + QStringLiteral(".pdf");
        names.append(name);
        int dones = 0;
        QString donePrinter;
        PrintPopupInput input{{service->fileUrl(job.file)}, {name}, [] {},
                              [&](const PrintOutcome& outcome) {
                                  ++dones;
                                  donePrinter = outcome.printer;
                              }};
        // The first job's popup is kept until its job is done and goes only when the second job
        // needs its own.
        delete popup;
        popup = new CustomPrintPopup(std::move(input), {.messenger = &messenger}, window.get());
        popup->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->state()->isLoading(); }, 60000));
        EXPECT_EQ(popup->printerSelector()->shownText(), cups_pdf::printerName());
        EXPECT_EQ(popup->state()->pageCount(), job.pages / job.copies);

        // The count has to start at 1: one tap gives the 2 copies of the first job, and the second
        // job prints with the count it finds.
        if (job.copies == 2) tapOn(popup->copiesBox()->upArrow());
        tapOn(popup->radio(0));
        // Both jobs write to the same stream, so it is emptied for the exact comparison below.
        out.str({});
        tapOn(popup->printButton());
        ASSERT_TRUE(QTest::qWaitFor([&] { return dones > 0; }, 120000)) << err.str();
        EXPECT_EQ(donePrinter, cups_pdf::printerName());
        EXPECT_EQ(out.str(), "Print job completed successfully\n");
    }
    // The PDFs are looked for only after both jobs were sent, so the second is not held back until
    // the first one's file is there.
    for (qsizetype i = 0; i < names.size(); ++i) {
        // completeBaseName drops just the last suffix, which takes off the ".pdf" added above and
        // gives back the unique job name.
        const QString pdf = cups_pdf::waitForPdf(QFileInfo(names[i]).completeBaseName());
        ASSERT_FALSE(pdf.isEmpty()) << "no PDF for " << names[i].toStdString();
        const cups_pdf::PdfInfo info = cups_pdf::pdfInfo(pdf);
        EXPECT_EQ(info.pages, jobs[i].pages) << names[i].toStdString();
        EXPECT_TRUE(info.isA4()) << info.pageSize.toStdString();
        // One file per name: neither the copies nor a second send may make another PDF.
        EXPECT_EQ(cups_pdf::pdfCount(QFileInfo(names[i]).completeBaseName()), 1);
    }
}

TEST_F(PrintDialogToCupsTest, ADialogClosedWhileItsJobSpoolsLeavesTheJobWhole) {
    const QString name = cups_pdf::uniqueJobName(QStringLiteral("closed")) + QStringLiteral(".pdf");
    int dones = 0;
    PrintPopupInput input{{service->fileUrl(QStringLiteral("math-exercise-2p.pdf"))}, {name}, [] {},
                          [&](const PrintOutcome&) { ++dones; }};
    popup = new CustomPrintPopup(std::move(input), {.messenger = &messenger}, window.get());
    popup->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->state()->isLoading(); }, 60000));
    ASSERT_EQ(messenger.sent, 1);  // the printers
    tapOn(popup->printButton());
    // The pages are with the host: the dialog goes before its reply.
    ASSERT_TRUE(QTest::qWaitFor([&] { return messenger.sent == 2; }, 60000)) << err.str();
    // Cleared at once, as TearDown deletes the same pointer again.
    delete popup;
    popup = nullptr;
    // The late reply finds nobody to tell.
    ASSERT_TRUE(QTest::qWaitFor([&] { return out.str() == "Print job completed successfully\n"; }, 60000))
        << err.str();
    settle();
    const QString pdf = cups_pdf::waitForPdf(QFileInfo(name).completeBaseName());
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(cups_pdf::pdfInfo(pdf).pages, 2);
    // The job ended well, yet the callback belongs to the dialog and is not called once that is
    // gone.
    EXPECT_EQ(dones, 0);
}

}
