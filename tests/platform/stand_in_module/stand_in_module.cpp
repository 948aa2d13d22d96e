// A module that looks like each of the program's modules (the print
// module, the PDF merge module, the network module: it has all three
// entries) but that must be refused as it loads. Built twice:
// STAND_IN_UNRESOLVED: of the right version, but its functions call a
// function that no library defines, as a module built against a newer
// library than the system's would; linked for lazy binding, so that only
// the loader can find it out before the first call.
// STAND_IN_VERSION: well formed, but its tables are of another version.

#include "core/base/network/http_module/http_module.h"
#include "platform/data_module.h"
#include "print_module.h"
#include "tools/merge_module/merge_module.h"

#include <QtGlobal>

#ifdef STAND_IN_UNRESOLVED
extern "C" void manager_stand_in_missing_symbol();
constexpr quint32 kOffset = 0;
#define STAND_IN_CALL() manager_stand_in_missing_symbol()
#else
constexpr quint32 kOffset = 1;
#define STAND_IN_CALL() (void)0
#endif

namespace {

std::unique_ptr<PrintBackend> makeBackend() {
    STAND_IN_CALL();
    return nullptr;
}
std::unique_ptr<PdfRenderDocument> openPdf(const QString&) {
    STAND_IN_CALL();
    return nullptr;
}
PdfMergeResult mergePdfs(const QStringList&, const QString&, PdfContentLimit) {
    STAND_IN_CALL();
    return {};
}
HttpClient* makeClient(QObject*) {
    STAND_IN_CALL();
    return nullptr;
}

const PrintModule kPrint{kPrintModuleVersion + kOffset, &makeBackend, &openPdf};
const PdfMergeModule kMerge{&mergePdfs};
const HttpModule kHttp{&makeClient};
const DataModuleEntryTable kMergeEntry{kDataModuleVersion + kOffset, &kMerge};
const DataModuleEntryTable kHttpEntry{kDataModuleVersion + kOffset, &kHttp};

}

extern "C" Q_DECL_EXPORT const PrintModule* manager_print_module() { return &kPrint; }
extern "C" Q_DECL_EXPORT const DataModuleEntryTable* manager_pdf_merge_module() { return &kMergeEntry; }
extern "C" Q_DECL_EXPORT const DataModuleEntryTable* manager_http_module() { return &kHttpEntry; }
