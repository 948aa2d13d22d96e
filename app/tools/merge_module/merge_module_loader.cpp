// The client's PdfMergerUtil::mergePdfs: loads the PDF merge module the
// first time a job merges (on the merge's thread) and hands the merge to
// it. The module stays loaded.

#include "core/base/utils/logger.h"
#include "platform/data_module.h"
#include "tools/merge_module/merge_module.h"

PdfMergeResult PdfMergerUtil::mergePdfs(const QStringList& paths, const QString& outputPath,
                                        PdfContentLimit contentLimit) {
    QString why;
    if (const auto* module = dataModule<PdfMergeModule>(kPdfMergeModuleName, kPdfMergeModuleEntrySymbol, why))
        return module->mergePdfs(paths, outputPath, contentLimit);
    why = QStringLiteral("Cannot load the PDF merge module: ") + why;
    // Without the merge no document can be read: the job reports each one
    // unreadable, as a merge that reads none of them would.
    logger().error({why});
    PdfMergeResult result;
    for (const QString& path : paths) result.failures.append({path, why});
    return result;
}
