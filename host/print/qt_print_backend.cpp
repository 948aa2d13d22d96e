#include "qt_print_backend.h"

#include "page_placement.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

std::vector<std::string> QtPrintBackend::ListPrinterNames() {
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
    return names;
}

void QtPrintBackend::ConfigureJob(QPrinter& printer, int32_t copies, bool isDuplex, const std::string& jobName) {
    // The copy count travels in 16 bits on every platform's job settings;
    // what a driver makes of a count below 1 is its affair.
    printer.setCopyCount(static_cast<int16_t>(copies));
    printer.setDuplex(isDuplex ? QPrinter::DuplexLongSide : QPrinter::DuplexNone);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(QString::fromStdString(jobName));
}

bool QtPrintBackend::PrintBitmaps(const std::string& printerName, const std::vector<PrintPage>& pages,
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
    QPrinter printer(info, QPrinter::HighResolution);
    ConfigureJob(printer, copies, isDuplex, jobName);

    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // A failure after the job started still closes it, so the pages
    // already sent are printed.
    bool ok = true;
    for (size_t i = 0; i < pages.size() && ok; ++i) {
        const PrintPage& page = pages[i];
        if (i > 0 && !printer.newPage()) {
            ok = false;
            break;
        }
        // One decoded page at a time: the image dies with this iteration.
        QImage image;
        if (!image.loadFromData(page.data.data(), static_cast<int>(page.data.size()), "PNG")) {
            _err << print_log::kDecodeFailed << std::endl;
            ok = false;
            break;
        }
        if (image.width() != page.width || image.height() != page.height)
            print_log::sizeMismatch(_out, image.width(), image.height(), page.width, page.height);
        // The painter's origin is the top left of the printable area.
        const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
        const PagePlacement at = FitPageToPrintableArea(area.width(), area.height(), image.width(), image.height());
        painter.drawImage(QRect(at.left, at.top, at.width, at.height), image);
    }
    painter.end();
    if (ok) _out << print_log::kCompleted << std::endl;
    return ok;
}
