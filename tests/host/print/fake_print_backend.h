/*
 * Stands in for a printer in tests: a test sets the printer list and the result first, runs its
 * code, then reads the last job and the call count.
 */
#pragma once
// A print back end that records what reaches it.

#include "print/print_backend.h"

#include <optional>

class FakePrintBackend : public PrintBackend {
public:
    struct Job {
        std::string printerName;
        std::vector<std::vector<uint8_t>> pages;
        std::vector<std::pair<int32_t, int32_t>> sizes;
        int32_t copies = 0;
        bool isDuplex = false;
        std::string jobName;
    };

    std::vector<std::string> printers;
    bool result = true;
    // Empty until the first print call; each later call replaces it.
    std::optional<Job> job;
    int jobs = 0;

    std::vector<std::string> ListPrinterNames() override { return printers; }
    bool PrintBitmaps(const std::string& printerName, const std::vector<PrintPage>& pages, int32_t copies,
                      bool isDuplex, const std::string& jobName) override {
        ++jobs;
        Job j{printerName, {}, {}, copies, isDuplex, jobName};
        for (const auto& p : pages) {
            // Copies the bytes, so the record outlives the caller's pages.
            j.pages.emplace_back(p.data.begin(), p.data.end());
            j.sizes.emplace_back(p.width, p.height);
        }
        // Recorded even when result is false, so refused jobs can be inspected too.
        job = std::move(j);
        return result;
    }
};
