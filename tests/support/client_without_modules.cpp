/*
 * Starts this same test program again, limited to one test, with a temporary folder holding links
 * to the client library and the given modules. The folder goes into the child's environment twice,
 * for the loader and for the test itself, and the child's log is shown if it fails.
 */
#include "support/client_without_modules.h"

#include "support/test_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

void expectChildPassesWithModules(const char* variable, const QString& testName,
                                  const QList<std::pair<QString, QString>>& besideTheClient) {
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::link(QDir(testPaths::dataDir()).filePath(QStringLiteral("libapp.so")),
                            dir.filePath(QStringLiteral("libapp.so"))));
    for (const auto& [name, target] : besideTheClient) {
        // A link to a missing file can be created without an error, so the target is checked
        // first.
        ASSERT_TRUE(QFile::exists(target)) << target.toStdString();
        ASSERT_TRUE(QFile::link(target, dir.filePath(name))) << name.toStdString();
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Ahead of the program's own path to the client library.
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), dir.path());
    env.insert(QString::fromLatin1(variable), dir.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testName});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray log = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << log.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << log.toStdString();
    // A filter that matches no test can still exit with 0; the count proves that the test ran and
    // was not skipped.
    EXPECT_TRUE(log.contains("[  PASSED  ] 1 test")) << log.toStdString();
}

void expectChildPassesWithoutModules(const char* variable, const QString& testName) {
    expectChildPassesWithModules(variable, testName, {});
}
