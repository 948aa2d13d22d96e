// The client's PdfMergerUtil::mergePdfs: loads the PDF merge module the
// first time a job merges (on the merge's thread) and hands the merge to
// it. The module stays loaded.

#include "core/base/utils/logger.h"
#include "platform/client_library_folder.h"
#include "tools/merge_module/merge_module.h"

#include <QDir>
#include <QLibrary>
#include <QMutex>

namespace {

// Null, with the reason in `why`, when the module cannot be loaded; a
// later merge tries again.
const PdfMergeModule* mergeModule(QString& why) {
    static QMutex mutex;
    static const PdfMergeModule* module = nullptr;
    const QMutexLocker lock(&mutex);
    if (module) return module;
    QLibrary library(QDir(clientLibraryFolder()).filePath(QString::fromLatin1(kPdfMergeModuleName)));
    if (!library.load()) {
        why = QStringLiteral("Cannot load the PDF merge module: ") + library.errorString();
        return nullptr;
    }
    auto entry = reinterpret_cast<PdfMergeModuleEntry>(library.resolve(kPdfMergeModuleEntrySymbol));
    if (!entry) {
        why = QStringLiteral("Cannot load the PDF merge module: %1 has no %2")
                  .arg(library.fileName(), QString::fromLatin1(kPdfMergeModuleEntrySymbol));
        return nullptr;
    }
    module = entry();
    return module;
}

}

PdfMergeResult PdfMergerUtil::mergePdfs(const QStringList& paths, const QString& outputPath,
                                        PdfContentLimit contentLimit) {
    QString why;
    if (const PdfMergeModule* module = mergeModule(why)) return module->mergePdfs(paths, outputPath, contentLimit);
    // Without the merge no document can be read: the job reports each one
    // unreadable, as a merge that reads none of them would.
    logger().error({why});
    PdfMergeResult result;
    for (const QString& path : paths) result.failures.append({path, why});
    return result;
}
