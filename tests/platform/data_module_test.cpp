// A module beside the client that does not match it is refused as it
// loads, and its use takes the way of a module that is missing: a merge
// reports every document unreadable, a request fails as a network failure
// would. Stand-ins (stand_in_module/) are put beside the client library in
// a child process: one that needs a symbol no library has, one of another
// version. Each would end the program at its first call if it were taken.

#include "core/base/network/agent.h"
#include "platform/client_library_folder.h"
#include "platform/data_module.h"
#include "service_double.h"
#include "support/client_without_modules.h"
#include "tools/pdf_merger_util.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const char* const kChildVariable = "MANAGER_TEST_STAND_IN_MODULES";

struct StandIn {
    const char* file;
    const char* reason;  // the loader's, as a pattern
};
const StandIn kStandIns[] = {
    {"libstand_in_module_unresolved.so", ".*undefined symbol: manager_stand_in_missing_symbol.*"},
    {"libstand_in_module_version.so", ".*libapp_(pdf_merge|network)\\.so is of version 3, not 2"},
};

QString standInPath(const StandIn& standIn) {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/stand_in_modules/") +
           QString::fromLatin1(standIn.file);
}

bool matches(const QString& text, const QString& prefix, const char* reason) {
    return QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(prefix) +
                                                                  QString::fromLatin1(reason)))
        .match(text)
        .hasMatch();
}

void checkRefused(const QString& folder) {
    ASSERT_EQ(clientLibraryFolder(), folder);
    const QString linked = QFileInfo(folder + QStringLiteral("/libapp_pdf_merge.so")).symLinkTarget();
    const StandIn* standIn = nullptr;
    for (const StandIn& s : kStandIns)
        if (linked == standInPath(s)) standIn = &s;
    ASSERT_TRUE(standIn) << linked.toStdString();

    const QString files = ServiceDouble::defaultDataDir() + QStringLiteral("/files/");
    const QStringList paths{files + QStringLiteral("math-exercise-2p.pdf"), files + QStringLiteral("landscape-a4.pdf")};
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QString output = folder + QStringLiteral("/合并后文档.pdf");
        const PdfMergeResult merged = PdfMergerUtil::mergePdfs(paths, output);
        EXPECT_TRUE(merged.file.isEmpty());
        ASSERT_EQ(merged.failures.size(), 2);
        for (const auto& failure : merged.failures)
            EXPECT_TRUE(matches(failure.message, QStringLiteral("Cannot load the PDF merge module: "), standIn->reason))
                << failure.message.toStdString();
        EXPECT_FALSE(QFile::exists(output));
    }

    qputenv("MANAGER_SERVICE_ENDPOINT", "http://127.0.0.1:1/f.php");
    Agent agent;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Json outcome = QCoro::waitFor(agent.asyncCall(QStringLiteral("codeGet"), Json::object()));
        EXPECT_EQ(outcome.value("errno", 0), -1);
        EXPECT_TRUE(matches(QString::fromStdString(outcome.value("errmsg", "")),
                            QStringLiteral("Cannot load the network module: "), standIn->reason))
            << outcome.dump();
    }
}

TEST(DataModule, AModuleThatNeedsAMissingSymbolOrIsOfAnotherVersionIsRefusedAsItLoads) {
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        checkRefused(qEnvironmentVariable(kChildVariable));
        return;
    }
    for (const StandIn& standIn : kStandIns) {
        SCOPED_TRACE(standIn.file);
        const QString path = standInPath(standIn);
        expectChildPassesWithModules(
            kChildVariable,
            QStringLiteral("DataModule.AModuleThatNeedsAMissingSymbolOrIsOfAnotherVersionIsRefusedAsItLoads"),
            {{QStringLiteral("libapp_pdf_merge.so"), path}, {QStringLiteral("libapp_network.so"), path}});
    }
}

}
