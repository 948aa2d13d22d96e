#include "cups_pdf.h"
#include "print/platform_print_backend.h"
#include "print/cups_print_backend.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The Windows build picks the GDI back end; the Wine checks cover that side.
TEST(PlatformPrintBackend, OnLinuxTheHostPrintsIntoCupsOffTheWindowThread) {
    const std::unique_ptr<PrintBackend> backend = MakePlatformPrintBackend();
    ASSERT_NE(dynamic_cast<CupsPrintBackend*>(backend.get()), nullptr);
    EXPECT_TRUE(backend->PrintsOffTheWindowThread());
    const auto names = backend->ListPrinterNames();
    EXPECT_NE(std::find(names.begin(), names.end(), cups_pdf::printerName().toStdString()), names.end());
}

}
