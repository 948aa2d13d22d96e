#pragma once
// The print back end on Linux: the printers are the system's CUPS queues,
// as Qt Print Support lists them with their printable area for A4, and a
// job goes to its queue through libcups as one PDF of our own whose pages
// carry the page bitmaps' own PNG data (pdf_spool_pages.h). It runs on the
// channel's spool thread.

#include "print_backend.h"

#include <iostream>

class CupsPrintBackend : public PrintBackend {
public:
    explicit CupsPrintBackend(std::ostream& out = std::cout, std::ostream& err = std::cerr) : _out(out), _err(err) {}

    std::vector<std::string> ListPrinterNames() override;
    bool PrintsOffTheWindowThread() const override { return true; }
    bool PrintBitmaps(const std::string& printerName, const std::vector<PrintPage>& pages, int32_t copies,
                      bool isDuplex, const std::string& jobName) override;

private:
    std::ostream& _out;
    std::ostream& _err;
};
