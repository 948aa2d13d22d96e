#pragma once
// The print back end of the platform the host is built for: GDI, WIC and
// the spooler on Windows, a PDF of our own into CUPS elsewhere. Plain C++, so
// that the Windows checks, built without Qt, link the same choice.

#include "print_backend.h"

#include <memory>

std::unique_ptr<PrintBackend> MakePlatformPrintBackend();
