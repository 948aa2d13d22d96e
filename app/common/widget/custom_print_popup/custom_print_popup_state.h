#pragma once
// The print dialog's state and flows: printers from the host, download and
// merge of the documents, the copies box, and printing through the host or
// saving for the virtual PDF printer. Views read the observables and call
// the actions; nothing here draws.

#include "common/widget/custom_print_popup/copies_rules.h"
#include "tools/print/page_render_pipeline.h"
#include "tools/print/parallel_page_render.h"
#include "common/widget/custom_print_popup/print_outcome.h"
#include "common/widget/custom_print_popup/print_popup_options.h"
#include "core/state/observable.h"
#include "tools/print_job_claim.h"
#include "tools/print_job_folder.h"

#include <QCoroFwd>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class PdfRenderDocument;
class QWidget;
namespace print_channel {
class PrintCallWriter;
}

struct PrintPopupInput {
    QStringList urls;
    QStringList names;
    std::function<void()> onCancel;
    // Called once, a second after a print or save succeeded, with what the
    // job came to.
    using OnDone = std::function<void(const PrintOutcome& outcome)>;
    OnDone onDone;
    // Where this dialog downloads and merges. A dialog given none makes its
    // own. The folder goes with the dialog, however it ends.
    PrintJobFolder files;
};

class CustomPrintPopupState : public QObject {
    Q_OBJECT
public:
    static inline const QString kPdfPrinterMark = QStringLiteral("Microsoft Print to PDF");
    static constexpr int kDoneDelayMs = 1000;
    static constexpr int kMaxSuggestedNameLength = 259;

    CustomPrintPopupState(PrintPopupInput input, PrintPopupOptions options, QWidget* toastContext,
                          QObject* parent = nullptr);
    ~CustomPrintPopupState() override;

    // Starts loading printers and documents; call once.
    void start();

    Observable<QStringList> printerList;
    Observable<QString> selectedPrinter;
    Observable<int> selectedPrinterIndex{0};
    Observable<QString> mergedPdfPath;
    Observable<int> duplexMode{1};
    Observable<CopiesState> copies;
    Observable<bool> isCopiesFocused{false};
    Observable<int> pageCount{0};
    Observable<bool> isLoading{true};
    Observable<int> currentPage{1};
    Observable<double> thumbTop{0};
    Observable<double> badgeTop{0};
    Observable<bool> isPrinting{false};
    Observable<bool> isSubmitted{false};
    // Set once the merged document is open with the host's PDF page
    // renderer; the preview reads it. It stays none for a merged file the
    // renderer cannot open: the dialog then shows no pages.
    Observable<PdfRenderDocument*> document{nullptr};

    std::optional<QString> openPath() const { return _openPath; }
    const PrintPopupInput& input() const { return _input; }
    int documentCount() const { return int(_input.urls.size()); }

    // Whether the print button is active (drawn blue).
    bool canPrint() const;
    // Whether the documents are merged and none of them could be read:
    // there is nothing to print or save.
    bool nothingReadable() const { return _merged && _readable.isEmpty(); }

    // Actions of the view.
    void selectPrinter(int index);
    void setDuplexMode(int mode);
    void setCopiesText(const QString& text);
    void setCopiesFocused(bool focused);
    void tapCopiesUp();
    void tapCopiesDown();
    void tapCancel();
    void tapPrint();
    void onPreviewLoaded(int count);
    void onPreviewPageChanged(int page);
    void onPreviewScrolled(double offset, double extent, double available, double thumbHeight,
                           double badgeHeight);

    // The job name and the suggested save name.
    QString jobName() const;
    QString saveFileName() const;

private:
    QCoro::Task<void> initData();
    QCoro::Task<bool> loadPrinters();
    void printersLoaded(const QStringList& printers);
    void toHandlePdf();
    QCoro::Task<void> mergeAndOpen(QString folder, QStringList paths);
    void documentsMerged(const QString& mergedPath, const QList<int>& readable);
    void toastUnreadable();
    // Opens the merged file for the preview.
    void createPdfController();
    QCoro::Task<void> startPrint();
    // True when the pages were rendered afresh: they are in `call`.
    QCoro::Task<bool> renderPdf(std::shared_ptr<print_channel::PrintCallWriter> call);
    // A copies text that cannot be sent, or a failed channel call.
    void printCallFailed(const QString& reason);
    bool handleVirtualPrintWithLocalFile(const QString& fileName);
    void succeed(PrintOutcome outcome);
    // `onDone` a second from now, whether or not the dialog is still there.
    static void callDoneLater(const PrintPopupInput::OnDone& onDone, PrintOutcome outcome);
    void fail();
    void toast(const QString& text, bool isError = true, bool isTip = false);
    BinaryMessenger* messenger() const;

    PrintPopupInput _input;
    // Declared before the document: the folder goes once the file is closed.
    PrintJobClaim _claim;
    PrintPopupOptions _options;
    QPointer<QWidget> _toastContext;
    QList<PageMap> _renderedPages;
    std::optional<QString> _openPath;
    std::unique_ptr<PdfRenderDocument> _document;
    // The rendering under way, cancelled (its workers killed) when the
    // dialog goes.
    QPointer<ParallelPageRender> _render;
    // Workers started before the tap, waiting for the merged file.
    std::unique_ptr<ParallelPageRender> _preparedRender;
    // Positions of the documents the merge could read, once it has run.
    QList<int> _readable;
    bool _merged = false;
    bool _started = false;
};
