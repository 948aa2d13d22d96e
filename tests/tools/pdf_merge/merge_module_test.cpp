// The client's merge is in the PDF merge module beside the client library,
// loaded by the first merge: every merge test here goes through it. Without
// the module, a job's documents are all reported unreadable and nothing is
// written, as when none of them can be read. That case runs in a child
// process whose client library is a link in a folder without the module.

#include "platform/client_library_folder.h"
#include "service_double.h"
#include "support/client_without_modules.h"
#include "tools/pdf_merger_util.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const char* const kChildVariable = "MANAGER_TEST_MERGE_WITHOUT_MODULE";

TEST(PdfMergeModule, WithoutTheModuleEveryDocumentIsUnreadableAndNothingIsWritten) {
    const QString files = ServiceDouble::defaultDataDir() + QStringLiteral("/files/");
    const QStringList paths{files + QStringLiteral("math-exercise-2p.pdf"), files + QStringLiteral("landscape-a4.pdf")};
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        const QString folder = qEnvironmentVariable(kChildVariable);
        ASSERT_EQ(clientLibraryFolder(), folder);
        const QString output = folder + QStringLiteral("/合并后文档.pdf");
        const PdfMergeResult result = PdfMergerUtil::mergePdfs(paths, output);
        EXPECT_TRUE(result.file.isEmpty());
        ASSERT_EQ(result.failures.size(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(result.failures[i].path, paths[i]);
            EXPECT_TRUE(result.failures[i].message.startsWith(QStringLiteral("Cannot load the PDF merge module: ")))
                << result.failures[i].message.toStdString();
        }
        EXPECT_FALSE(QFile::exists(output));
        return;
    }
    // The module is there for this process: the merge works.
    QTemporaryDir dir;
    EXPECT_TRUE(PdfMergerUtil::mergePdfs(paths, dir.filePath(QStringLiteral("out.pdf"))).ok());

    expectChildPassesWithoutModules(
        kChildVariable, QStringLiteral("PdfMergeModule.WithoutTheModuleEveryDocumentIsUnreadableAndNothingIsWritten"));
}

}
