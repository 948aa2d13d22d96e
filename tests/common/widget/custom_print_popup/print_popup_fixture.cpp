/*
 * Gives the tests of the print dialog their common ground: it reads a recorded host call back into
 * plain values, builds the dialog over served files, and counts its callbacks in members the waits
 * poll. open() returns while loading may still be going on, so a test calls waitLoaded() before it
 * prints. The dialog's callbacks write into the fixture, which therefore has to outlive it.
 */
#include "print_popup_fixture.h"

#include "common/widget/custom_toast.h"
#include "common/widget/overlay_layer.h"
#include "platform/standard_codec.h"

#include <QDir>
#include <QImage>

PrintArguments decodePrint(const MethodCall& call) {
    PrintArguments out;
    // A missing key or a value of another type gives an empty string, so a wrong call shows up as
    // a failed comparison and not as a crash.
    auto text = [&](const char* key) {
        const auto* v = call.arguments.find(key);
        const auto* s = v ? v->get<std::string>() : nullptr;
        return s ? QString::fromStdString(*s) : QString();
    };
    out.printerName = text("printerName");
    out.saveName = text("saveName");
    if (const auto* v = call.arguments.find("copies"); v && v->get<int32_t>()) out.copies = *v->get<int32_t>();
    if (const auto* v = call.arguments.find("isDuplex"); v && v->get<bool>()) out.isDuplex = *v->get<bool>();
    const auto* bitmaps = call.arguments.find("bitmaps");
    const auto* list = bitmaps ? bitmaps->get<EncodableList>() : nullptr;
    if (!list) return out;
    for (const auto& page : *list) {
        ShownPage shown;
        if (const auto* w = page.find("width"); w && w->get<int32_t>()) shown.width = *w->get<int32_t>();
        if (const auto* h = page.find("height"); h && h->get<int32_t>()) shown.height = *h->get<int32_t>();
        if (const auto* d = page.find("data"); d && d->get<EncodableBytes>()) {
            const auto& bytes = *d->get<EncodableBytes>();
            // The raw bytes are wrapped without a copy, which holds because the image is decoded
            // at once while the call still owns them. Data that is no PNG gives a null image and a
            // size of 0 x 0.
            const QImage image = QImage::fromData(
                QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())), "PNG");
            shown.decoded = image.size();
        }
        out.pages.push_back(shown);
    }
    return out;
}

void PrintPopupTest::SetUp() {
    ServiceTest::SetUp();
    openWindow(QSize(1920, 1080));
    // A fatal failure in openWindow() returns only from that function, so it has to be asked for
    // here.
    if (HasFatalFailure()) return;
    setUpPrinting(QStringLiteral("manager-tests-print-popup"), host,
                  {QStringLiteral("办公室激光打印机"), QStringLiteral("Brother HL-2260")});
}

void PrintPopupTest::TearDown() {
    // Deleted before its parent window closes and before the cache folder goes. Tests that removed
    // the dialog themselves leave null here.
    delete popup;
    popup = nullptr;
    settle();
    QDir(cache).removeRecursively();
    closeWindow();
    ServiceTest::TearDown();
}

void PrintPopupTest::open(const QStringList& files, PrintPopupOptions options) {
    PrintPopupInput input;
    for (const QString& f : files) {
        input.urls.append(service->fileUrl(f));
        input.names.append(f);
    }
    // Only counts; the dialog stays until a test deletes it.
    input.onCancel = [this] { ++cancels; };
    input.onDone = [this](const PrintOutcome& outcome) {
        ++dones;
        donePrinter = outcome.printer;
        doneOpenPath = outcome.openPath;
        done = outcome;
    };
    // Lets a test pass only render options and still reach the fake host.
    if (!options.messenger) options.messenger = &host.messenger;
    popup = new CustomPrintPopup(std::move(input), std::move(options), window.get());
    popup->move(20, 20);
    popup->show();
    QCoreApplication::processEvents();
}

bool PrintPopupTest::waitLoaded(int ms) {
    return QTest::qWaitFor([&] { return !state()->isLoading(); }, ms);
}
bool PrintPopupTest::waitDone(int ms) {
    return QTest::qWaitFor([&] { return dones > 0; }, ms);
}
bool PrintPopupTest::waitPrintCalls(size_t n, int ms) {
    return QTest::qWaitFor([&] { return printHost.callsOf("printWithCopies").size() >= n; }, ms);
}
bool PrintPopupTest::waitPrintEnded(int ms) {
    // A submitted job counts as ended even while it is still marked as printing.
    return QTest::qWaitFor([&] { return !state()->isPrinting() || state()->isSubmitted(); }, ms);
}

QStringList PrintPopupTest::toastTexts() const {
    QStringList out;
    // Lists only toasts still in the overlay, in the order of its entries.
    for (OverlayEntryWidget* entry : OverlayLayer::of(window.get())->entries())
        if (auto* toast = entry->findChild<CustomToast*>()) out.append(toast->text());
    return out;
}

void PrintPopupTest::click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    QCoreApplication::processEvents();
}

QString PrintPopupTest::cacheFile(const QString& name) const { return QDir(cache).filePath(name); }
