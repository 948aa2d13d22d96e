#include "cups_print_backend.h"

#include "cups_job.h"
#include "pdf_spool_pages.h"
#include "tools/print/print_trace.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

std::vector<std::string> CupsPrintBackend::ListPrinterNames() {
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
    return names;
}

bool CupsPrintBackend::PrintBitmaps(const std::string& printerName, const std::vector<PrintPage>& pages,
                                    int32_t copies, bool isDuplex, const std::string& jobName) {
    _steps = {};
    _steps.started = Steps::Clock::now();
    print_trace::mark("host-call", -1, qint64(pages.size()));
    if (pages.empty()) {
        _err << print_log::kNoBitmaps << std::endl;
        return false;
    }
    // The pages are looked at from now on, while the queue is asked for
    // its printable area and takes the job.
    PageChecks checks(pages);
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printerName));
    if (info.isNull()) {
        _err << print_log::kOpenFailed << printerName << std::endl;
        return false;
    }
    // The printable area of A4 on this queue, as Qt's own print engine
    // would draw into it.
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QPageLayout layout = printer.pageLayout();
    const int resolution = printer.resolution();
    const QRect area = layout.paintRectPixels(resolution);

    // Every page is asked for: a job that ends early has fewer, and the
    // range still holds them all.
    CupsJob job;
    if (!job.Start(printerName, jobName, int(pages.size()), copies, isDuplex)) return false;
    print_trace::mark("host-job");
    PdfSpool spool(QSizeF(layout.fullRectPoints().size()), job);
    const bool ok = SpoolPages(spool, checks, pages, {area, 72.0 / resolution}, _out, _err);
    _steps.checked = Steps::Clock::now();
    // A document written only in part is not handed over as if it were
    // whole: the job goes, and nothing of it prints.
    const bool written = spool.finish();
    _steps.written = Steps::Clock::now();
    print_trace::mark("host-spool-written");
    if (!written || !job.Finish()) return false;
    _steps.finished = Steps::Clock::now();
    print_trace::mark("host-cups-answer");
    if (ok) _out << print_log::kCompleted << std::endl;
    return ok;
}
