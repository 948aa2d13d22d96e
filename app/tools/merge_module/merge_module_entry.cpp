// The PDF merge module's one export. Built into the module only.

#include "platform/data_module.h"
#include "tools/merge_module/merge_module.h"

#include <QtGlobal>

namespace {
const PdfMergeModule kModule{&PdfMergerUtil::mergePdfs};
const DataModuleEntryTable kEntry{kDataModuleVersion, &kModule};
}

extern "C" Q_DECL_EXPORT const DataModuleEntryTable* manager_pdf_merge_module() { return &kEntry; }
