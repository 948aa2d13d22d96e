// The client's requests and downloads go through the network module beside
// the client library, loaded by the first of them. Without the module a
// call fails with the loader's reason and frees its name, and a download
// fails without leaving a file. That case runs in a child process whose
// client library is a link in a folder without the module.

#include "core/base/network/agent.h"
#include "platform/client_library_folder.h"
#include "support/client_without_modules.h"
#include "tools/downloader/file_downloader.h"

#include <QCoroTask>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const char* const kChildVariable = "MANAGER_TEST_NETWORK_WITHOUT_MODULE";
const QString kPrefix = QStringLiteral("Cannot load the network module: ");

void checkWithoutTheModule(const QString& folder) {
    ASSERT_EQ(clientLibraryFolder(), folder);
    qputenv("MANAGER_SERVICE_ENDPOINT", "http://127.0.0.1:1/f.php");
    Agent agent;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Json outcome = QCoro::waitFor(agent.asyncCall(QStringLiteral("codeGet"), Json::object()));
        EXPECT_EQ(outcome.value("errno", 0), -1);
        EXPECT_TRUE(QString::fromStdString(outcome.value("errmsg", "")).startsWith(kPrefix)) << outcome.dump();
        EXPECT_FALSE(agent.isInFlight(QStringLiteral("codeGet")));
    }

    QTemporaryDir target;
    FileDownloader downloader;
    downloader.setRetryDelay(std::chrono::milliseconds(1));
    DownloadTask task;
    task.taskId = QStringLiteral("t");
    task.url = QStringLiteral("http://127.0.0.1:1/files/a.pdf");
    task.directory = target.path();
    task.filename = QStringLiteral("a.pdf");
    task.retries = 1;
    const TaskStatusUpdate result = QCoro::waitFor(downloader.download(task));
    EXPECT_EQ(result.status, TaskStatus::failed);
    EXPECT_TRUE(result.error.startsWith(kPrefix)) << result.error.toStdString();
    EXPECT_TRUE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(NetworkModule, WithoutItACallFailsWithTheReasonAndADownloadLeavesNothing) {
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        checkWithoutTheModule(qEnvironmentVariable(kChildVariable));
        return;
    }
    expectChildPassesWithoutModules(
        kChildVariable, QStringLiteral("NetworkModule.WithoutItACallFailsWithTheReasonAndADownloadLeavesNothing"));
}

}
