// The client's start removes the print job folders an earlier run left in
// the cache folder, and keeps the one a dialog of another client still
// uses. The other clients are processes that hold a job's lock the way a
// dialog does; one is killed first, as a client that crashes.

#include "core/state/controller_registry.h"
#include "my_app.h"
#include "platform/host_context.h"
#include "support/fake_host.h"
#include "tools/print_job_claim.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <memory>

extern "C" int manager_app_main(HostContext* context);

namespace {

// A process that holds the lock of `folder` until it is let go or killed.
class OtherClient {
public:
    explicit OtherClient(const PrintJobFolder& folder) {
        _process.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("print_job_lock_holder")),
                       {folder.lockPath()});
        _held = _process.waitForReadyRead(10000) && _process.readAllStandardOutput().startsWith("held");
    }
    ~OtherClient() { letGo(); }
    bool held() const { return _held; }
    // It ran and could not take the lock.
    bool refused() {
        if (_process.state() != QProcess::NotRunning) _process.waitForFinished(10000);
        return !_held && _process.state() == QProcess::NotRunning && _process.exitStatus() == QProcess::NormalExit &&
               _process.exitCode() == 1;
    }
    void crash() {
        _process.kill();
        _process.waitForFinished(10000);
    }
    void letGo() {
        if (_process.state() == QProcess::NotRunning) return;
        _process.closeWriteChannel();
        if (!_process.waitForFinished(10000)) crash();
    }

private:
    QProcess _process;
    bool _held = false;
};

// A job folder as a dialog leaves it once its documents are merged.
void fill(const PrintJobFolder& folder) {
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    QFile merged(folder.mergedPath());
    ASSERT_TRUE(merged.open(QIODevice::WriteOnly));
    merged.write("%PDF-1.7\n");
}

class PrintJobSweepTest : public ::testing::Test {
protected:
    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true);
        _application = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("manager-tests-job-sweep"));
        jobs = QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("print_jobs"));
        QDir(jobs).removeRecursively();
    }
    void TearDown() override {
        delete host.view->findChild<MyApp*>();
        registry().clear();
        QDir(jobs).removeRecursively();
        QCoreApplication::setApplicationName(_application);
    }
    void startClient() { ASSERT_EQ(manager_app_main(&host.context), 0); }
    // What "print_jobs" holds, by name.
    std::string entries() const {
        return QDir(jobs).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name).join(' ').toStdString();
    }
    static std::string nameOf(const PrintJobFolder& folder) { return QDir(folder.path()).dirName().toStdString(); }

    FakeHost host;
    QString jobs;

private:
    QString _application;
};

TEST_F(PrintJobSweepTest, TheStartRemovesWhatNoRunningClientClaims) {
    const PrintJobFolder crashed = PrintJobFolder::create();
    // Its dialog went before its documents came: the folder was never made.
    const PrintJobFolder crashedEarly = PrintJobFolder::create();
    // Made by downloads that outlived their dialog.
    const PrintJobFolder unclaimed = PrintJobFolder::create();
    const PrintJobFolder inUse = PrintJobFolder::create();
    for (const PrintJobFolder& folder : {crashed, unclaimed, inUse}) fill(folder);
    ASSERT_FALSE(HasFatalFailure());
    OtherClient crashing(crashed);
    OtherClient crashingEarly(crashedEarly);
    OtherClient running(inUse);
    ASSERT_TRUE(crashing.held() && crashingEarly.held() && running.held());
    crashing.crash();
    crashingEarly.crash();
    ASSERT_TRUE(QFile::exists(crashed.lockPath()) && QFile::exists(crashedEarly.lockPath()))
        << "a killed client leaves its lock file";

    startClient();
    EXPECT_EQ(entries(), nameOf(inUse) + " " + nameOf(inUse) + ".lock");
    EXPECT_TRUE(QFile::exists(inUse.mergedPath())) << "the other client's document is still there";

    // Once the other client's dialog has gone, the next start takes it too.
    running.letGo();
    delete host.view->findChild<MyApp*>();
    registry().clear();
    startClient();
    EXPECT_EQ(entries(), "");
}

// A dialog's own claim is a lock that another process cannot take while
// the dialog is open; when the claim goes, folder and lock go with it.
TEST_F(PrintJobSweepTest, ADialogsClaimHoldsItsFolderUntilItGoes) {
    const PrintJobFolder folder = PrintJobFolder::create();
    auto claim = std::make_unique<PrintJobClaim>(folder);
    ASSERT_TRUE(claim->held());
    fill(folder);
    ASSERT_FALSE(HasFatalFailure());
    OtherClient other(folder);
    EXPECT_TRUE(other.refused()) << "another process took the lock of an open dialog";
    EXPECT_TRUE(QFile::exists(folder.mergedPath()));

    claim.reset();
    EXPECT_EQ(entries(), "");
}

}  // namespace
