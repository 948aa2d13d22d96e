#pragma once
// Printing on Windows: the spooler lists the printers, the Windows Imaging
// Component decodes the PNG pages and GDI draws them on the printer.

#include "print/print_backend.h"

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

struct DecodedPng {
    bool ok = false;
    std::vector<uint8_t> pixels;  // BGRA, rows from the top, stride width x 4
    int width = 0;
    int height = 0;
};

// Local and connected printers, in the spooler's order; empty on failure.
std::vector<std::wstring> ListPrinterNames();
// Needs COM initialised on the calling thread.
DecodedPng DecodePng(std::span<const uint8_t> data);
// One job of all pages on A4 with the copies and the duplex mode. The job
// lines go to `out` and `err`.
bool PrintBitmaps(const std::wstring& printerName, const std::vector<PrintPage>& pages, int32_t copies,
                  bool isDuplex, const std::wstring& jobName, std::ostream& out = std::cout,
                  std::ostream& err = std::cerr);

class Win32PrintBackend : public PrintBackend {
public:
    explicit Win32PrintBackend(std::ostream& out = std::cout, std::ostream& err = std::cerr) : _out(out), _err(err) {}

    std::vector<std::string> ListPrinterNames() override;
    bool PrintBitmaps(const std::string& printerName, const std::vector<PrintPage>& pages, int32_t copies,
                      bool isDuplex, const std::string& jobName) override;

private:
    std::ostream& _out;
    std::ostream& _err;
};
