#pragma once
// The PDF merge module: the merge of a print job's documents
// (tools/pdf_*.cpp, on qpdf) in a library of its own beside the client
// (data/app_pdf_merge). qpdf and what it loads (GnuTLS and its crypto,
// libjpeg) take longer to load than the rest of the client's libraries
// together, and the window's first frame does not need them: the first
// merge loads the module.
//
// The client's PdfMergerUtil::mergePdfs is a stub that loads the module
// and calls the module's own, which is hidden inside it
// (merge_module_loader.cpp); nothing else of the module is visible
// outside it but its entry.

#include "tools/pdf_merger_util.h"

struct PdfMergeModule {
    PdfMergeResult (*mergePdfs)(const QStringList& paths, const QString& outputPath, PdfContentLimit contentLimit);
};

// The entry (platform/data_module.h) returns the module's PdfMergeModule.
inline constexpr const char* kPdfMergeModuleEntrySymbol = "manager_pdf_merge_module";
// Beside the client library, without the platform's prefix and suffix.
inline constexpr const char* kPdfMergeModuleName = "app_pdf_merge";
