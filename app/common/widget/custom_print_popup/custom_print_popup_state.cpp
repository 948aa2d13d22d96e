#include "common/widget/custom_print_popup/custom_print_popup_state.h"

#include "tools/print/print_channel_client.h"
#include "tools/print/print_trace.h"
#include "common/widget/custom_toast.h"
#include "core/base/utils/logger.h"
#include "platform/host.h"
#include "platform/pdf_render.h"
#include "tools/download_util.h"
#include "tools/pdf_merger_util.h"
#include "tools/storage_service.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QSet>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

namespace {

struct MergeOutcome {
    QString mergedPath;  // empty when nothing was written, or nothing could be read
    QList<int> readable;  // positions in `paths` of the documents in the merged file
};

MergeOutcome mergeDownloaded(const QString& folder, const QStringList& paths) {
    const PdfMergeResult result = PdfMergerUtil::mergePdfs(paths, folder + DownloadUtil::kMergedFileName);
    QSet<qsizetype> failed;
    for (const PdfMergeFailure& failure : result.failures) failed.insert(paths.indexOf(failure.path));
    MergeOutcome outcome{result.file, {}};
    for (int at = 0; at < paths.size(); ++at)
        if (!failed.contains(at)) outcome.readable.append(at);
    if (result.file.isEmpty()) return outcome;
    for (const QString& path : paths)
        if (QFile::exists(path)) QFile::remove(path);
    // A file of no pages is nothing to show, print or save.
    if (outcome.readable.isEmpty()) {
        QFile::remove(result.file);
        outcome.mergedPath.clear();
    }
    return outcome;
}

// The result of `work`, run on a thread of the pool, so that the window
// keeps painting and answering meanwhile. The result travels in a future:
// awaiting it also holds when the work is over before the wait begins.
template <class Result, class Work>
QCoro::Task<Result> offTheUiThread(Work work) {
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> done = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    });
    co_return co_await done;
}

// A book of hundreds of pages takes the merge most of a second, and a
// workbook of vector drawings longer.
QCoro::Task<MergeOutcome> mergeOffTheUiThread(QString folder, QStringList paths) {
    return offTheUiThread<MergeOutcome>([folder, paths] { return mergeDownloaded(folder, paths); });
}

// The print call with its pages moved into it, and the pages, now views
// into the call, for a reprint.
struct EncodedPrint {
    QByteArray call;
    QList<PageMap> pages;
};

// Writing a book's pages into the message copies some hundreds of
// megabytes. The pages go with the work and come back with the call: a
// dialog closed meanwhile leaves them to it.
QCoro::Task<EncodedPrint> encodeOffTheUiThread(print_channel::PrintJob job, QList<PageMap> pages) {
    return offTheUiThread<EncodedPrint>([job, pages = std::move(pages)]() mutable {
        QByteArray call = print_channel::encodePrintWithCopies(job, pages);
        return EncodedPrint{std::move(call), std::move(pages)};
    });
}

// Coroutine bodies may hold neither QStringLiteral nor braced lists under
// GCC 12: their texts and log lines live out here.
const QString kPrintersFailed = QStringLiteral("获取打印机失败");
const QString kChoosePrinter = QStringLiteral("请选择打印机");
const QString kNoBitmaps = QStringLiteral("没有要打印的位图数据");
const QString kPrintError = QStringLiteral("打印过程中出现错误");
const QString kNoPathToRender = QStringLiteral("文件路径为空，无法渲染PDF");
const QString kRenderFailed = QStringLiteral("渲染PDF时出错: ");
// A document that cannot be fetched leaves the dialog waiting; the user is told which.
const QString kDownloadFailed = QStringLiteral("下载失败：");
const QString kUnreadable = QStringLiteral("无法读取文件：");

void logFailure(const QString& text) { logger().error({text}); }
void logPrintFailure(const QString& reason) { logger().error({"调用原生打印时出错: ", reason}); }

// Why a copies text cannot be sent, or nothing when it can.
std::optional<QString> copiesProblem(const QString& text) {
    const auto value = copies_rules::valueOf(text);
    if (!value) return QStringLiteral("份数不是整数 (%1)").arg(text);
    // A count below one would reach the printer's job settings as it is.
    if (*value < copies_rules::kMin) return QStringLiteral("份数必须至少为 1 (%1)").arg(text);
    return std::nullopt;
}

print_channel::PrintJob printJob(const QString& printer, int copies, bool duplex, const QString& jobName) {
    return print_channel::PrintJob{printer, copies, duplex, jobName};
}

bool offerableName(const QString& name) {
    static const QString kForbidden = QStringLiteral("<>:/\\|?*\"");
    for (QChar c : name)
        if (kForbidden.contains(c)) return false;
    return true;
}

}

namespace {
PrintPopupInput withFolder(PrintPopupInput input) {
    if (input.files.isNull()) input.files = PrintJobFolder::create();
    return input;
}
}

CustomPrintPopupState::CustomPrintPopupState(PrintPopupInput input, PrintPopupOptions options, QWidget* toastContext,
                                             QObject* parent)
    : QObject(parent),
      _input(withFolder(std::move(input))),
      _claim(_input.files),
      _options(std::move(options)),
      _toastContext(toastContext) {}

CustomPrintPopupState::~CustomPrintPopupState() {
    if (_render) _render->cancel();
    // Workers still waiting for a file are killed with their job.
    _preparedRender.reset();
    document.set(nullptr);
    isPrinting.set(false);
    isSubmitted.set(false);
}

void CustomPrintPopupState::start() {
    if (_started) return;
    _started = true;
    initData();
}

BinaryMessenger* CustomPrintPopupState::messenger() const {
    return _options.messenger ? _options.messenger : Host::messenger();
}

void CustomPrintPopupState::toast(const QString& text, bool isError, bool isTip) {
    if (_toastContext) showCustomToast(_toastContext, text, {.isError = isError, .isTip = isTip});
}

QCoro::Task<> CustomPrintPopupState::initData() {
    isLoading.set(true);
    QPointer<CustomPrintPopupState> self(this);
    const bool loaded = co_await loadPrinters();
    if (!self || !loaded) co_return;
    toHandlePdf();
}

QCoro::Task<bool> CustomPrintPopupState::loadPrinters() {
    QPointer<CustomPrintPopupState> self(this);
    printerList.set(QStringList());
    const print_channel::PrintersReply reply = co_await print_channel::getPrinters(messenger());
    if (!self) co_return false;
    if (reply.failure) {
        if (reply.failure->platformError) toast(kPrintersFailed);
        logFailure(reply.failure->text);
        co_return false;
    }
    printersLoaded(reply.printers);
    co_return true;
}

void CustomPrintPopupState::printersLoaded(const QStringList& printers) {
    printerList.set(printers);
    if (printers.isEmpty()) return;
    const std::optional<QString> stored =
        StorageService::sp ? StorageService::sp->getString(StorageService::kSelectPrinter) : std::nullopt;
    const qsizetype at = stored ? printers.indexOf(*stored) : -1;
    selectPrinter(at >= 0 ? int(at) : 0);
}

void CustomPrintPopupState::toHandlePdf() {
    if (_input.files.isNull()) return;  // no cache folder: the dialog stays loading
    QPointer<CustomPrintPopupState> self(this);
    const PrintJobFolder files = _input.files;
    // Downloads outlive a cancelled dialog. Its late batch merges nothing:
    // nobody would print or delete that file, so its folder goes instead.
    auto onDownloaded = [self, files](const QString& folder, const QStringList& paths) {
        if (self) self->mergeAndOpen(folder, paths);
        else files.remove();
    };
    auto onFailed = [self, files](const QStringList& failedNames) {
        if (!self) {
            files.remove();
            return;
        }
        for (const QString& name : failedNames) self->toast(kDownloadFailed + name);
    };
    DownloadUtil::toDirectDownload(_input.urls, _input.names, onDownloaded, {}, onFailed, files.path());
    // The render workers start while the documents come, so that 打印
    // finds them ready.
    _preparedRender = std::make_unique<ParallelPageRender>(_options.render);
    _preparedRender->prepare();
}

QCoro::Task<void> CustomPrintPopupState::mergeAndOpen(QString folder, QStringList paths) {
    QPointer<CustomPrintPopupState> self(this);
    const PrintJobFolder files = _input.files;
    const MergeOutcome merged = co_await mergeOffTheUiThread(folder, paths);
    // A dialog closed while its merge ran: the folder it wrote into goes.
    if (!self) {
        files.remove();
        co_return;
    }
    documentsMerged(merged.mergedPath, merged.readable);
}

void CustomPrintPopupState::documentsMerged(const QString& mergedPath, const QList<int>& readable) {
    _readable = readable;
    _merged = true;
    // What could be read prints; the user is told which documents are missing.
    toastUnreadable();
    if (nothingReadable()) {
        // Nothing to wait for: the dialog shows the batch of no pages, and
        // 打印 stays grey.
        isLoading.set(false);
        return;
    }
    if (mergedPath.isEmpty()) return;
    mergedPdfPath.set(mergedPath);
    createPdfController();
    isLoading.set(false);
}

void CustomPrintPopupState::toastUnreadable() {
    for (int at = 0; at < documentCount(); ++at)
        if (!_readable.contains(at)) toast(kUnreadable + _input.names.value(at));
}

void CustomPrintPopupState::createPdfController() {
    PdfRender* renderer = Host::pdfRender();
    _document = renderer ? renderer->open(mergedPdfPath()) : nullptr;
    // The dialog goes on as for a document of no pages: 打印 still hands
    // the file to the render workers, which say why they cannot read it.
    if (!renderer) logger().error({"没有PDF页面渲染插件，无法预览", mergedPdfPath()});
    else if (!_document) logger().error({"PDF页面渲染插件无法打开", mergedPdfPath()});
    document.set(_document.get());
}

bool CustomPrintPopupState::canPrint() const {
    return !mergedPdfPath().isEmpty() && !isPrinting();
}

void CustomPrintPopupState::selectPrinter(int index) {
    if (index < 0 || index >= printerList().size()) return;
    selectedPrinterIndex.set(index);
    selectedPrinter.set(printerList()[index]);
}

void CustomPrintPopupState::setDuplexMode(int mode) { duplexMode.set(mode == 0 ? 0 : 1); }

void CustomPrintPopupState::setCopiesText(const QString& text) {
    copies.set(copies_rules::onTextChanged(copies(), text));
}

void CustomPrintPopupState::setCopiesFocused(bool focused) {
    isCopiesFocused.set(focused);
    if (!focused) copies.set(copies_rules::onFocusLost(copies()));
}

void CustomPrintPopupState::tapCopiesUp() { copies.set(copies_rules::onUp(copies())); }
void CustomPrintPopupState::tapCopiesDown() { copies.set(copies_rules::onDown(copies())); }

void CustomPrintPopupState::tapCancel() {
    if (_input.onCancel) _input.onCancel();
}

void CustomPrintPopupState::tapPrint() {
    if (nothingReadable()) {
        toastUnreadable();
        return;
    }
    if (mergedPdfPath().isEmpty()) {
        toast(QStringLiteral("下载中，请稍等..."), false, true);
        return;
    }
    if (isPrinting()) return;
    print_trace::mark("tap");
    startPrint();
}

void CustomPrintPopupState::onPreviewLoaded(int count) {
    pageCount.set(count);
    logger().debug({"文档加载完成，共 ", count, " 页"});
}

void CustomPrintPopupState::onPreviewPageChanged(int page) {
    currentPage.set(page);
    logger().debug({"当前页: ", page});
}

void CustomPrintPopupState::onPreviewScrolled(double offset, double extent, double available, double thumbHeight,
                                              double badgeHeight) {
    if (extent > 0) {
        thumbTop.set((available - thumbHeight) * offset / extent);
        badgeTop.set(offset / extent * (available - badgeHeight));
    } else {
        thumbTop.set(0);
        badgeTop.set(0);
    }
}

QString CustomPrintPopupState::jobName() const {
    if (documentCount() == 1) return _input.names.value(0);
    return QStringLiteral("Brellin资料 共%1份").arg(documentCount());
}

QString CustomPrintPopupState::saveFileName() const {
    if (documentCount() == 1) return _input.names.value(0);
    return QStringLiteral("Brellin资料 共%1份.pdf").arg(documentCount());
}

QCoro::Task<> CustomPrintPopupState::startPrint() {
    if (isPrinting()) co_return;
    // Set before the first await: it is the only guard against a second start.
    isPrinting.set(true);
    isSubmitted.set(false);
    // The job goes as it was set at the tap: a printer picked, copies typed
    // or a side chosen while it renders or spools is for the next print,
    // and neither moves this job nor gets the credit for it.
    const QString printer = selectedPrinter();
    const QString copiesText = copies().text;
    const bool duplex = duplexMode() == 1;
    if (printer.isEmpty()) {
        toast(kChoosePrinter);
        isPrinting.set(false);
        co_return;
    }
    PrintOutcome outcome{.printer = printer,
                         .copies = copies_rules::valueOf(copiesText).value_or(0),
                         .duplex = duplex,
                         .printed = _readable};
    QPointer<CustomPrintPopupState> self(this);
    if (printer.contains(kPdfPrinterMark)) {
        const bool saved = handleVirtualPrintWithLocalFile(saveFileName());
        // The save dialog runs its own event loop: the dialog may have been
        // removed (its page left, the store switched) before it returned.
        if (!self) co_return;
        outcome.openPath = _openPath;
        if (saved) succeed(std::move(outcome));
        else fail();
        co_return;
    }

    const print_channel::PrintJob job = printJob(printer, outcome.copies, duplex, jobName());
    // The pages go into the call as they are rendered, in their order.
    auto writer = std::make_shared<print_channel::PrintCallWriter>(job);
    if (document()) writer->expect(document()->pageCount());
    const bool fresh = co_await renderPdf(writer);
    if (!self) co_return;
    // Kept as views into the call, for a print whose render fails.
    QByteArray call;
    if (fresh) call = writer->finish(&_renderedPages);
    if (_renderedPages.isEmpty()) {
        toast(kNoBitmaps);
        isPrinting.set(false);
        co_return;
    }
    if (const std::optional<QString> problem = copiesProblem(copiesText)) {
        printCallFailed(*problem);
        co_return;
    }
    if (!fresh) {
        // The kept pages move into the message: a reprint sends them again from there.
        EncodedPrint encoded = co_await encodeOffTheUiThread(job, std::move(_renderedPages));
        if (!self) co_return;
        _renderedPages = std::move(encoded.pages);
        call = std::move(encoded.call);
    }
    // The job is with the host now: should the dialog go before the host
    // answers (its page left meanwhile), a print that came out is still
    // reported to the opener.
    const auto onDone = _input.onDone;
    const print_channel::PrintReply reply =
        co_await print_channel::printWithCopies(messenger(), std::move(call));
    if (!self) {
        if (!reply.failure && reply.printed) callDoneLater(onDone, std::move(outcome));
        co_return;
    }
    if (reply.failure) printCallFailed(reply.failure->text);
    else if (reply.printed) succeed(std::move(outcome));
    else fail();
}

void CustomPrintPopupState::printCallFailed(const QString& reason) {
    logPrintFailure(reason);
    toast(kPrintError);
    isPrinting.set(false);
    isSubmitted.set(false);
    fail();
}

QCoro::Task<bool> CustomPrintPopupState::renderPdf(std::shared_ptr<print_channel::PrintCallWriter> call) {
    if (mergedPdfPath().isEmpty()) {
        toast(kNoPathToRender);
        co_return false;
    }
    QPointer<CustomPrintPopupState> self(this);
    WorkerRenderOptions options = _options.render;
    // The preview has the document open: the workers need not wait to be told its pages.
    if (document()) options.pageCount = document()->pageCount();
    // The workers prepared while the documents came serve the first print;
    // a later one, or one whose workers failed meanwhile, starts its own.
    std::unique_ptr<ParallelPageRender> render = std::move(_preparedRender);
    if (!render || render->isFinished()) render = std::make_unique<ParallelPageRender>(std::move(options));
    render->setPageSink([call](PageMap page) { call->add(page); });
    RenderOutcome outcome = co_await renderPdfPagesInWorkers(std::move(render), mergedPdfPath(), &_render);
    if (!self) co_return false;
    if (!outcome.ok()) {
        toast(kRenderFailed + outcome.error);
        co_return false;
    }
    co_return true;
}

bool CustomPrintPopupState::handleVirtualPrintWithLocalFile(const QString& fileName) {
    const QString source = mergedPdfPath();
    if (!QFile::exists(source)) {
        toast(QStringLiteral("本地PDF文件不存在，请检查路径"));
        return false;
    }
    const QString suggested = fileName.left(kMaxSuggestedNameLength);
    if (!offerableName(suggested)) {
        logger().error({"保存PDF时出错: ", QStringLiteral("文件名含有不允许的字符: ") + suggested});
        return false;
    }
    const SaveFileRequest request{QStringLiteral("将打印输出另存为"), QStringLiteral("Files (*.pdf)"), suggested, true};
    QWidget* parent = _toastContext ? _toastContext->window() : nullptr;
    QPointer<CustomPrintPopupState> self(this);
    const std::optional<QString> chosen =
        _options.saveFileDialog ? _options.saveFileDialog(parent, request) : platformSaveFileDialog(parent, request);
    if (!self || !chosen || chosen->isEmpty()) return false;
    // The dialog has confirmed replacing an existing file; QFile::copy never replaces.
    if (QFile::exists(*chosen) && !QFile::remove(*chosen)) {
        logger().error({"保存PDF时出错: ", QStringLiteral("无法替换 ") + *chosen});
        return false;
    }
    // outside-input: the path the user chose and confirmed in the save
    // dialog, offered with a name that passed offerableName.
    if (!QFile::copy(source, *chosen)) {
        logger().error({"保存PDF时出错: ", QStringLiteral("无法复制到 ") + *chosen});
        return false;
    }
    _openPath = QFileInfo(*chosen).absolutePath();
    return true;
}

void CustomPrintPopupState::succeed(PrintOutcome outcome) {
    isSubmitted.set(true);
    // Not owned by the dialog: the opener removes the dialog before the call
    // may arrive, and the call must still come.
    callDoneLater(_input.onDone, std::move(outcome));
}

void CustomPrintPopupState::callDoneLater(const PrintPopupInput::OnDone& onDone, PrintOutcome outcome) {
    QTimer::singleShot(kDoneDelayMs, QCoreApplication::instance(), [onDone, outcome = std::move(outcome)] {
        if (onDone) onDone(outcome);
    });
}

void CustomPrintPopupState::fail() {
    toast(QStringLiteral("打印失败"));
    isPrinting.set(false);
    isSubmitted.set(false);
}
