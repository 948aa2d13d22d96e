#include "cups_print_backend.h"

#include "cups_job.h"
#include "pdf_spool_pages.h"
#include "tools/print/print_trace.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <cups/cups.h>

#include <future>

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
    // The pages are looked at from now on, and the queue creates the job,
    // while it is asked for its printable area: each of these asks cupsd
    // and waits for its answer, and the document cannot stream before the
    // job is there.
    PageChecks checks(pages);
    CupsJob job;
    // libcups keeps the scheduler, port, encryption and user per thread:
    // the job is created with this thread's.
    const std::string server = cupsServer(), user = cupsUser();
    const int port = ippPort();
    const http_encryption_t encryption = cupsEncryption();
    auto started = std::async(std::launch::async, [&] {
        cupsSetServer(server.c_str());
        ippSetPort(port);
        cupsSetEncryption(encryption);
        cupsSetUser(user.c_str());
        // Every page is asked for: a job that ends early has fewer, and the
        // range still holds them all.
        return job.Start(printerName, jobName, int(pages.size()), copies, isDuplex);
    });
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printerName));
    if (info.isNull()) {
        // A job the queue created goes with `job`, cancelled.
        started.wait();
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

    if (!started.get()) {
        _err << print_log::kQueueRefused << job.refusal() << std::endl;
        return false;
    }
    print_trace::mark("host-job");
    PdfSpool spool(QSizeF(layout.fullRectPoints().size()), job);
    const bool ok = SpoolPages(spool, checks, pages, {area, 72.0 / resolution}, _out, _err);
    _steps.checked = Steps::Clock::now();
    // A document written only in part is not handed over as if it were
    // whole: the job goes, and nothing of it prints.
    const bool written = spool.finish();
    _steps.written = Steps::Clock::now();
    print_trace::mark("host-spool-written");
    if (!written || !job.Finish()) {
        // A spool that stopped on its own page (one that does not decode)
        // said why already; a queue that stopped taking it has not.
        if (!job.refusal().empty()) _err << print_log::kQueueRefused << job.refusal() << std::endl;
        return false;
    }
    _steps.finished = Steps::Clock::now();
    print_trace::mark("host-cups-answer");
    if (ok) _out << print_log::kCompleted << std::endl;
    return ok;
}
