#include "platform_print_backend.h"

// The compiler's own macro, not Qt's: this file is built without Qt too.
#ifdef _WIN32
#include "win32/win32_print.h"
#else
#include "cups_print_backend.h"
#endif

std::unique_ptr<PrintBackend> MakePlatformPrintBackend() {
#ifdef _WIN32
    return std::make_unique<Win32PrintBackend>();
#else
    return std::make_unique<CupsPrintBackend>();
#endif
}
