#pragma once
// A shown window with a print dialog in it, the program's service double
// serving the documents, a fake host answering "print_channel" with the
// standard codec, a clean cache folder and a preference store of our own.

#include "common/widget/custom_print_popup/custom_print_popup.h"
#include "platform/method_call.h"
#include "support/fake_host.h"
#include "support/page_test.h"
#include "support/printing_set_up.h"
#include "../window_fixture.h"

#include <memory>
#include <optional>

struct ShownPage {
    int width = 0, height = 0;       // as the page map says
    QSize decoded;                   // as the PNG says
};

struct PrintArguments {
    QString printerName;
    int copies = 0;
    bool isDuplex = false;
    QString saveName;
    std::vector<ShownPage> pages;
};
PrintArguments decodePrint(const MethodCall& call);

class PrintPopupTest : public ServiceTest, protected ShownWindow, protected PrintingSetUp {
protected:
    void SetUp() override;
    void TearDown() override;
    using ShownWindow::settle;

    // Builds the dialog for the named served files and shows it.
    void open(const QStringList& files, PrintPopupOptions options = {});
    bool waitLoaded(int ms = 20000);
    bool waitDone(int ms = 60000);
    bool waitPrintCalls(size_t n, int ms = 60000);
    bool waitPrintEnded(int ms = 60000);  // one way or the other
    QStringList toastTexts() const;
    void click(QWidget* widget);
    CustomPrintPopupState* state() const { return popup->state(); }
    QString cacheFile(const QString& name) const;

    FakeHost host;
    CustomPrintPopup* popup = nullptr;
    int cancels = 0;
    int dones = 0;
    QString donePrinter;
    std::optional<QString> doneOpenPath;
    PrintOutcome done;
};
