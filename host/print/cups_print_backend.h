#pragma once
// The print back end on Linux: the printers are the system's CUPS queues
// (through Qt Print Support), and a job goes to its queue as one PDF whose
// pages carry the page bitmaps' own PNG data (pdf_spool.h), placed on the
// printable area Qt gives for A4. It runs on the channel's spool thread.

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
