#pragma once
// The print back end on Qt Print Support: on Linux it prints through CUPS,
// and the printers are the system's print queues.

#include "print_backend.h"

#include <iostream>

class QPrinter;

class QtPrintBackend : public PrintBackend {
public:
    explicit QtPrintBackend(std::ostream& out = std::cout, std::ostream& err = std::cerr) : _out(out), _err(err) {}

    std::vector<std::string> ListPrinterNames() override;
    bool PrintBitmaps(const std::string& printerName, const std::vector<PrintPage>& pages, int32_t copies,
                      bool isDuplex, const std::string& jobName) override;

    // The job settings every print gets: copies, long-edge duplex or one
    // side, A4 whatever the printer's default paper is.
    static void ConfigureJob(QPrinter& printer, int32_t copies, bool isDuplex, const std::string& jobName);

private:
    std::ostream& _out;
    std::ostream& _err;
};
