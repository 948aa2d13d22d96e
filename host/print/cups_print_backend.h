#pragma once
// The print back end on Linux: the printers are the system's CUPS queues,
// as Qt Print Support lists them with their printable area for A4, and a
// job goes to its queue through libcups as one PDF of our own whose pages
// carry the page bitmaps' own PNG data (pdf_spool_pages.h). It runs on the
// channel's spool thread.
//
// The steps of a job overlap: the pages are looked at on all cores from the
// start, while the queue's printable area is read and the job is created;
// the PDF then streams into the queue page by page as the pages are ready,
// so that once the last page is looked at only its own bytes and the end
// of the file remain to be sent.

#include "print_backend.h"

#include <chrono>
#include <iostream>

class CupsPrintBackend : public PrintBackend {
public:
    // When the steps of a job ended, for the benchmarks: every page looked
    // at and in the spool, the file sent to its end, the queue's answer.
    struct Steps {
        using Clock = std::chrono::steady_clock;
        Clock::time_point started, checked, written, finished;
    };

    explicit CupsPrintBackend(std::ostream& out = std::cout, std::ostream& err = std::cerr) : _out(out), _err(err) {}

    std::vector<std::string> ListPrinterNames() override;
    bool PrintsOffTheWindowThread() const override { return true; }
    bool PrintBitmaps(const std::string& printerName, const std::vector<PrintPage>& pages, int32_t copies,
                      bool isDuplex, const std::string& jobName) override;

    // Of the job printed last; read once PrintBitmaps returned.
    Steps lastJobSteps() const { return _steps; }

private:
    std::ostream& _out;
    std::ostream& _err;
    Steps _steps;
};
