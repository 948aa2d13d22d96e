#pragma once
// A shown window with a print dialog in it, the service double serving the
// documents, a fake host answering "print_channel" with the standard codec,
// a clean cache folder and a preference store of our own.

#include "common/widget/custom_print_popup/custom_print_popup.h"
#include "platform/method_call.h"
#include "service_double.h"
#include "support/fake_host.h"
#include "support/fake_print_host.h"
#include "../window_fixture.h"

#include <QTemporaryDir>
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

class PrintPopupTest : public WindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the dialog for the named served files and shows it.
    void open(const QStringList& files, PrintPopupOptions options = {});
    bool waitLoaded(int ms = 20000);
    bool waitDone(int ms = 60000);
    bool waitPrintCalls(size_t n, int ms = 60000);
    bool waitIdle(int ms = 60000);  // a print has ended one way or the other
    QStringList toastTexts() const;
    void click(QWidget* widget);
    CustomPrintPopupState* state() const { return popup->state(); }
    QString cacheFile(const QString& name) const;

    FakeHost host;
    FakePrintHost printHost;
    ServiceDouble service;
    QString cache;
    QTemporaryDir temp;
    CustomPrintPopup* popup = nullptr;
    int cancels = 0;
    int dones = 0;
    QString donePrinter;
    std::optional<QString> doneOpenPath;
};
