#include "cups_print_backend.h"

#include "cups_job.h"
#include "page_placement.h"
#include "pdf_spool.h"
#include "png_image_data.h"

#include <QBuffer>
#include <QImageReader>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// What a page turned out to be once looked at.
struct CheckedPage {
    std::optional<PngImageData> passThrough;  // spooled with its own data
    QSize decodedSize;                         // else decoded on the way; empty: broken
    bool decodedGrey = false;
    bool ok() const { return passThrough || !decodedSize.isEmpty(); }
    QSize size() const { return passThrough ? QSize(passThrough->width, passThrough->height) : decodedSize; }
};

CheckedPage check(const PrintPage& page) {
    CheckedPage checked;
    checked.passThrough = ReadPassThroughPng(page.data);
    if (checked.passThrough) {
        if (!InflatesToItsRows(*checked.passThrough)) checked.passThrough.reset();
        return checked;
    }
    // Another kind of PNG: whether it decodes is only known by decoding it.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(page.data.data()), qsizetype(page.data.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "PNG");
    const QImage image = reader.read();
    if (!image.isNull()) {
        checked.decodedSize = image.size();
        checked.decodedGrey = image.isGrayscale();
    }
    return checked;
}

// Every page looked at before anything is spooled, on all cores: a book's
// pages take a few milliseconds each to inflate.
std::vector<CheckedPage> checkAll(const std::vector<PrintPage>& pages) {
    std::vector<CheckedPage> checked(pages.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < pages.size();) checked[i] = check(pages[i]);
    };
    const unsigned threads = std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, 16);
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads && t < pages.size(); ++t) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
    return checked;
}

}

std::vector<std::string> CupsPrintBackend::ListPrinterNames() {
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
    return names;
}

bool CupsPrintBackend::PrintBitmaps(const std::string& printerName, const std::vector<PrintPage>& pages,
                                    int32_t copies, bool isDuplex, const std::string& jobName) {
    if (pages.empty()) {
        _err << print_log::kNoBitmaps << std::endl;
        return false;
    }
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
    const double pointsPerPixel = 72.0 / resolution;

    const std::vector<CheckedPage> checked = checkAll(pages);
    PdfSpool spool(QSizeF(layout.fullRectPoints().size()));
    bool ok = true;
    for (size_t i = 0; i < pages.size(); ++i) {
        const CheckedPage& page = checked[i];
        if (!page.ok()) {
            // As on a real printer: the page was started, the job ends with
            // it, and the pages before it are printed.
            _err << print_log::kDecodeFailed << std::endl;
            spool.addBlankPage();
            ok = false;
            break;
        }
        const QSize size = page.size();
        if (size.width() != pages[i].width || size.height() != pages[i].height)
            print_log::sizeMismatch(_out, size.width(), size.height(), pages[i].width, pages[i].height);
        const PagePlacement at = FitPageToPrintableArea(area.width(), area.height(), size.width(), size.height());
        const QRectF placed((area.left() + at.left) * pointsPerPixel, (area.top() + at.top) * pointsPerPixel,
                            at.width * pointsPerPixel, at.height * pointsPerPixel);
        if (page.passThrough) spool.addPage(*page.passThrough, placed);
        else spool.addDecodedPage(pages[i].data, size, page.decodedGrey, placed);
    }

    CupsJob job;
    if (!job.Start(printerName, jobName, spool.pageCount(), copies, isDuplex)) return false;
    // A document written only in part is not handed over as if it were
    // whole: the job goes, and nothing of it prints.
    if (!spool.write(job) || !job.Finish()) return false;
    if (ok) _out << print_log::kCompleted << std::endl;
    return ok;
}
