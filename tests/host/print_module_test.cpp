// The print back end and the PDF renderer come from the print module,
// which the first call that needs them loads: the program starts without
// any of the print libraries, and a module that cannot be loaded fails the
// call that needed it with an error reply, call after call, until it can.

#include "host/print/fake_print_backend.h"
#include "host_messenger.h"
#include "host_project.h"
#include "host_window.h"
#include "platform/method_channel.h"
#include "platform/standard_codec.h"
#include "print_channel.h"
#include "print_module_loader.h"
#include "support/test_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Makes the asynchronous call look synchronous by running the event loop until the reply is there,
// for at most 30 seconds. Without a reply the test is marked failed and the caller gets a
// "timeout" error, so it can go on reading a valid MethodReply.
MethodReply call(const MethodChannel& channel, const std::string& method, const EncodableValue& arguments = {}) {
    std::optional<MethodReply> reply;
    channel.invokeMethod(method, arguments, [&](const MethodReply& r) { reply = r; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 30000));
    return reply.value_or(MethodReply::error("timeout", ""));
}

// The three data bytes are no picture. That is enough here, as the calls made with it end at the
// fake back end or fail before reaching one.
EncodableMap onePageCall() {
    return EncodableMap{{"printerName", std::string("打印机")},
                        {"bitmaps", EncodableList{EncodableMap{
                                        {"data", EncodableBytes{1, 2, 3}}, {"width", int32_t{2}}, {"height", int32_t{3}}}}},
                        {"copies", int32_t{2}},
                        {"isDuplex", false},
                        {"saveName", std::string("作业")}};
}

QString fixturePdf() { return testPaths::sourceDir() + QStringLiteral("/tools/service_double/files/math-exercise-2p.pdf"); }

// A source that fails as often as it is told to, then makes the back end.
class PrintChannelSourceTest : public ::testing::Test {
protected:
    std::shared_ptr<FakePrintBackend> backend = std::make_shared<FakePrintBackend>();
    // How often the channel asked for a back end, and below it how many of the next askings are to
    // fail.
    int asked = 0;
    int failures = 0;
    HostMessenger messenger;
    // Null together with a filled `why` means no back end this time. The tests read `asked` to
    // tell a back end that is kept from one that is asked for again.
    PrintChannel printChannel{&messenger, [this](std::string& why) -> std::shared_ptr<PrintBackend> {
                                  ++asked;
                                  if (failures > 0) {
                                      --failures;
                                      why = "Cannot load the print module: gone";
                                      return nullptr;
                                  }
                                  return backend;
                              }};
    MethodChannel client{&messenger, "print_channel"};
};

TEST_F(PrintChannelSourceTest, TheBackEndIsMadeAtTheFirstCallThatNeedsItAndOnlyThen) {
    backend->printers = {"甲", "乙"};
    std::optional<QByteArray> answer;
    // Sent raw, past the MethodChannel. Both this message and the method the channel does not
    // implement must be answered without asking for a back end, so `asked` is still 0 after them.
    messenger.send("print_channel", QByteArray("\x0c\xff", 2), [&](const QByteArray& a) { answer = a; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 2000));
    EXPECT_TRUE(call(client, "cancelJob").isNotImplemented());
    EXPECT_EQ(asked, 0);

    const MethodReply printers = call(client, "getPrinters");
    ASSERT_TRUE(printers.isSuccess());
    EXPECT_EQ(printers.value, EncodableValue(EncodableList{std::string("甲"), std::string("乙")}));
    const MethodReply printed = call(client, "printWithCopies", onePageCall());
    ASSERT_TRUE(printed.isSuccess());
    EXPECT_EQ(printed.value, EncodableValue(true));
    ASSERT_TRUE(backend->job);
    EXPECT_EQ(backend->job->copies, 2);
    // Two calls needed the back end, but the one made for getPrinters also served the print.
    EXPECT_EQ(asked, 1);
}

TEST_F(PrintChannelSourceTest, WithoutItsBackEndEachCallFailsWithTheReasonUntilTheBackEndCanBeMade) {
    // Each of the two calls in the loop uses up one failure. The print after it is the third
    // asking and gets the back end, so a failure is not remembered: `asked` ends at 3 with just
    // one job printed.
    failures = 2;
    for (const char* method : {"getPrinters", "printWithCopies"}) {
        const MethodReply reply = call(client, method, method == std::string("getPrinters") ? EncodableValue() : EncodableValue(onePageCall()));
        ASSERT_TRUE(reply.isError()) << method;
        EXPECT_EQ(reply.errorCode, PrintChannel::kUnavailableCode) << method;
        EXPECT_EQ(reply.errorMessage, "Cannot load the print module: gone") << method;
    }
    EXPECT_EQ(backend->jobs, 0);
    const MethodReply printed = call(client, "printWithCopies", onePageCall());
    ASSERT_TRUE(printed.isSuccess());
    EXPECT_EQ(printed.value, EncodableValue(true));
    EXPECT_EQ(backend->jobs, 1);
    EXPECT_EQ(asked, 3);
}

// The name has no "lib" and no suffix: the loader completes it, as the reason naming "/libapp.so"
// for a library given as "app" shows below.
QString moduleBesideTheClient() { return QDir(testPaths::dataDir()).filePath(QStringLiteral("host_print")); }

TEST(PrintModuleLoader, TheModuleBesideTheClientMakesTheBackEndAndOpensPdfFiles) {
    PrintModuleLoader loader(moduleBesideTheClient());
    QString why;
    const PrintModule* module = loader.module(why);
    ASSERT_TRUE(module) << why.toStdString();
    // The same table comes back, so callers may ask each time they need the module instead of
    // keeping the pointer.
    EXPECT_EQ(loader.module(why), module);

    const std::unique_ptr<PrintBackend> backend = module->makeBackend();
    ASSERT_TRUE(backend);
    // The Linux back end, which spools off the window thread.
    EXPECT_TRUE(backend->PrintsOffTheWindowThread());

    const std::unique_ptr<PdfRenderDocument> document = module->openPdf(fixturePdf());
    ASSERT_TRUE(document);
    EXPECT_EQ(document->pageCount(), 2);
    EXPECT_FALSE(document->render(0, QSize(60, 85)).isNull());
    // An existing file that is no PDF gives null, not a document without pages.
    EXPECT_FALSE(module->openPdf(testPaths::sourceDir() + QStringLiteral("/README.md")));
}

TEST(PrintModuleLoader, AModuleThatCannotBeLoadedIsNoneWithTheReasonEachTime) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("host_print"));
    // A library, but not the print module: the client, which has no such entry.
    const QString other = QDir(testPaths::dataDir()).filePath(QStringLiteral("app"));
    // The reasons are regular expressions for the whole message. The path of the temporary folder
    // is escaped, since it is to be matched letter by letter.
    const struct {
        QString library;
        QString reason;
    } cases[] = {
        {{}, QStringLiteral("No print module")},
        {missing, QStringLiteral("Cannot load the print module: .*") + QRegularExpression::escape(missing) + ".*"},
        {other, QStringLiteral("Cannot load the print module: .*/libapp.so has no manager_print_module")},
    };
    for (const auto& c : cases) {
        PrintModuleLoader loader(c.library);
        // Asked twice of the same loader: the second failure must carry the full reason too. `why`
        // is new each time, so a reason left from the first attempt cannot pass for it.
        for (int attempt = 0; attempt < 2; ++attempt) {
            QString why;
            EXPECT_FALSE(loader.module(why)) << c.library.toStdString();
            EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(c.reason)).match(why).hasMatch())
                << why.toStdString();
        }
    }
}

// A window on a client that starts and draws nothing, with the print
// module of `printModule`.
HostProject standInProject(const QString& printModule) {
    // Everything but the client and the print module stays as the project of the built program has
    // it.
    HostProject project = HostProject::forProgramDir(testPaths::binDir(), {});
    project.clientLibrary = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("host_stand_in_client"));
    project.printModule = printModule;
    return project;
}

TEST(HostWindow, PrintsAndRendersThroughTheModuleOfItsProject) {
    EXPECT_EQ(HostProject::forProgramDir("/opt/manager", {}).printModule, "/opt/manager/data/host_print");
    HostWindow window(standInProject(moduleBesideTheClient()));
    ASSERT_TRUE(window.openClient());
    const MethodReply printers = call(MethodChannel(window.messenger(), "print_channel"), "getPrinters");
    ASSERT_TRUE(printers.isSuccess()) << printers.errorMessage;
    // Only the type is checked, since which printers are listed depends on the machine that runs
    // the test.
    EXPECT_TRUE(printers.value.is<EncodableList>());
    auto* render = window.plugins().get<PdfRender>(plugin_names::kPdfRender);
    ASSERT_TRUE(render);
    // Goes through the plug-in of the window and not the loader, so this shows that the renderer
    // too reaches the project's print module.
    const std::unique_ptr<PdfRenderDocument> document = render->open(fixturePdf());
    ASSERT_TRUE(document);
    EXPECT_EQ(document->pageCount(), 2);
}

TEST(HostWindow, WithoutItsPrintModuleAPrintFailsWithItsErrorAndNoPdfOpens) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("host_print"));
    HostWindow window(standInProject(missing));
    // The window opens although the module is missing: loading waits for the first call that needs
    // it, and the failure belongs to that call.
    ASSERT_TRUE(window.openClient());
    const MethodChannel channel(window.messenger(), "print_channel");
    for (const char* method : {"getPrinters", "printWithCopies"}) {
        const MethodReply reply = call(channel, method, method == std::string("getPrinters") ? EncodableValue() : EncodableValue(onePageCall()));
        ASSERT_TRUE(reply.isError()) << method;
        EXPECT_EQ(reply.errorCode, PrintChannel::kUnavailableCode);
        // The path in the message shows that the window tried the module of its own project and no
        // other.
        EXPECT_TRUE(QString::fromStdString(reply.errorMessage).contains(missing)) << reply.errorMessage;
    }
    auto* render = window.plugins().get<PdfRender>(plugin_names::kPdfRender);
    // The plug-in itself is there without the module. Only opening a file gives null, so a caller
    // has to check the document as well as the plug-in.
    ASSERT_TRUE(render);
    EXPECT_FALSE(render->open(fixturePdf()));
}

// Print modules that must not be taken: one that needs a symbol no library
// has (built against a newer libcups or Qt than the system's), one whose
// table is of another version. Either would end the program at its first
// call; the call fails instead, with the loader's reason, call after call.
TEST(HostWindow, APrintModuleThatNeedsAMissingSymbolOrIsOfAnotherVersionFailsTheCallWithTheReason) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/stand_in_modules/");
    const struct {
        QString module;
        QString reason;
    } cases[] = {
        {folder + "libstand_in_module_unresolved.so", ".*undefined symbol: manager_stand_in_missing_symbol.*"},
        {folder + "libstand_in_module_version.so",
         QRegularExpression::escape(folder) + "libstand_in_module_version\\.so is of version 3, not 2"},
    };
    for (const auto& c : cases) {
        // A file that is not there would fail the calls as well, with a reason of another kind, so
        // its absence is reported as such.
        ASSERT_TRUE(QFile::exists(c.module)) << c.module.toStdString();
        HostWindow window(standInProject(c.module));
        ASSERT_TRUE(window.openClient());
        const MethodChannel channel(window.messenger(), "print_channel");
        // getPrinters comes a second time to show that its error stays the same after other calls
        // have failed in between.
        for (const char* method : {"getPrinters", "printWithCopies", "getPrinters"}) {
            const MethodReply reply =
                call(channel, method, method == std::string("getPrinters") ? EncodableValue() : EncodableValue(onePageCall()));
            ASSERT_TRUE(reply.isError()) << method;
            EXPECT_EQ(reply.errorCode, PrintChannel::kUnavailableCode);
            // Both kinds of failure share this beginning. The pattern is anchored, so nothing may
            // stand before or after what the case allows.
            const QString pattern = QStringLiteral("Cannot load the print module: ") + c.reason;
            EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(pattern))
                            .match(QString::fromStdString(reply.errorMessage))
                            .hasMatch())
                << reply.errorMessage;
        }
        auto* render = window.plugins().get<PdfRender>(plugin_names::kPdfRender);
        ASSERT_TRUE(render);
        EXPECT_FALSE(render->open(fixturePdf()));
    }
}

// The real program, started until the client shows its login page; what
// it has loaded by then is read from the process's memory map.
class ManagerStart : public ::testing::Test {
protected:
    // Takes the place of the user's configuration, cache and data folders, so the start neither
    // reads nor changes real settings.
    QTemporaryDir home;

    QString mappedAtLogin(const QString& program) {
        QProcess manager;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Lets the program run where there is no display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // Turns on the route messages, in which the wait below looks for "entered /login".
        env.insert("QT_LOGGING_RULES", "manager.route.debug=true");
        for (const char* folder : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
            env.insert(folder, home.filePath(QString::fromLatin1(folder)));
        manager.setProcessEnvironment(env);
        // Qt writes its messages to standard error by default. With the channels merged, readAll
        // gets them along with standard output.
        manager.setProcessChannelMode(QProcess::MergedChannels);
        manager.start(program);
        QByteArray log;
        const bool atLogin = QTest::qWaitFor(
            [&] {
                log += manager.readAll();
                // Also stops when the program has ended, so a crash at start does not cost the
                // full 30 seconds. `atLogin` may then be true without a login page, which the
                // check of the log at the end catches.
                return log.contains("entered /login") || manager.state() == QProcess::NotRunning;
            },
            30000);
        // Read while the program still runs: its entry in /proc goes away with it. If it has ended
        // already, the file does not open and the result stays empty.
        QFile maps(QStringLiteral("/proc/%1/maps").arg(manager.processId()));
        QString mapped;
        if (atLogin && maps.open(QIODevice::ReadOnly)) mapped = QString::fromLocal8Bit(maps.readAll());
        manager.kill();
        // Waits for the killed program to be gone before the QProcess is destroyed.
        manager.waitForFinished();
        // Checked last and without returning early, so the program is stopped either way, and a
        // failure prints all it logged.
        EXPECT_TRUE(log.contains("entered /login")) << log.toStdString();
        return mapped;
    }
};

// What the first print or the first request loads.
const char* const kLaterLibraries[] = {"libhost_print", "libapp_pdf_merge", "libQt6PrintSupport", "libQt6Pdf",
                                       "libcups",       "libqpdf",          "libgnutls",          "libapp_network",
                                       "libQt6Network", "libgssapi_krb5",   "libproxy",         "libcurl"};

TEST_F(ManagerStart, TheLoginPageComesUpWithoutThePrintOrNetworkLibraries) {
    const QString mapped = mappedAtLogin(testPaths::binDir() + QStringLiteral("/manager"));
    // Proves that the map was read. An empty one would pass each check of the loop below.
    EXPECT_TRUE(mapped.contains(QStringLiteral("/libapp.so")));
    for (const char* library : kLaterLibraries) EXPECT_FALSE(mapped.contains(QString::fromLatin1(library))) << library;
}


}
