// The PDF merge module's one export. Built into the module only.

#include "tools/merge_module/merge_module.h"

#include <QtGlobal>

namespace {
const PdfMergeModule kModule{&PdfMergerUtil::mergePdfs};
}

extern "C" Q_DECL_EXPORT const void* manager_pdf_merge_module() { return &kModule; }
