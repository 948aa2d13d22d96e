#include "host_project.h"
#include "host_window.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(HostProject, TheClientIsFoundBesideTheProgramWhateverTheWorkingDirectory) {
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    const HostProject project = HostProject::forProgramDir("/opt/manager", {"a"});
    QDir::setCurrent(before);
    EXPECT_EQ(project.dataDir, "/opt/manager/data");
    EXPECT_EQ(project.clientLibrary, "/opt/manager/data/app");
    EXPECT_EQ(project.assetsDir, "/opt/manager/data/assets");
    EXPECT_EQ(project.entryArguments, QStringList{"a"});
}

TEST(HostProject, EntryArgumentsAreThoseAfterTheProgramPathInOrder) {
    const char* argv[] = {"/opt/manager/manager", "--store", "门店 1", "", "last"};
    EXPECT_EQ(EntryArgumentsFromArgv(5, argv), (QStringList{"--store", "门店 1", "", "last"}));
    EXPECT_EQ(EntryArgumentsFromArgv(1, argv), QStringList{});
}

TEST(HostWindow, OpensAtItsOriginAndSizeWithItsTitle) {
    HostWindow window;
    EXPECT_EQ(window.geometry(), QRect(10, 10, 1280, 720));
    EXPECT_EQ(window.windowTitle(), "manager");
}

TEST(HostWindow, RegistersThePlugInsInOrderAndStartsTheClient) {
    HostProject project = HostProject::forProgramDir(testPaths::binDir(), {});
    HostWindow window(project, nullptr);
    ASSERT_TRUE(window.openClient());
    EXPECT_EQ(window.plugins().names(),
              (std::vector<std::string>{"pdf_render", "screen_info", "url_launcher", "window_manager"}));
}

TEST(Manager, WithoutItsClientItEndsWithCodeOneAndSaysWhy) {
    // A copy of the program in a folder without "data", started from the
    // build folder that has one: the working directory must not help.
    QTemporaryDir dir;
    const QString copy = dir.filePath("manager");
    ASSERT_TRUE(QFile::copy(testPaths::binDir() + QStringLiteral("/manager"), copy));
    QProcess p;
    p.setWorkingDirectory(testPaths::binDir());
    p.start(copy, {"--any"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().contains("Failed to create view controller.\n"));
}

}
