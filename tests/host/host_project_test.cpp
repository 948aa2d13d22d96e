/*
 * Derives the host's paths and arguments from plain values first, then builds real windows and
 * starts the real program. The window tests run inside this process and read the window back,
 * while the last test runs a copied program as a child and judges it by exit code and standard
 * error. Opening the client and copying the program both need a finished build in the folder that
 * testPaths::binDir() names.
 */
#include "host_project.h"
#include "host_window.h"
#include "support/test_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(HostProject, TheClientIsFoundBesideTheProgramWhateverTheWorkingDirectory) {
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    const HostProject project = HostProject::forProgramDir("/opt/manager", {"a"});
    // Put back before the checks and before `elsewhere` is deleted: the current folder belongs to
    // the whole process, so later tests would inherit it.
    QDir::setCurrent(before);
    EXPECT_EQ(project.dataDir, "/opt/manager/data");
    EXPECT_EQ(project.clientLibrary, "/opt/manager/data/app");
    EXPECT_EQ(project.assetsDir, "/opt/manager/data/assets");
    EXPECT_EQ(project.entryArguments, QStringList{"a"});
}

TEST(HostProject, EntryArgumentsAreThoseAfterTheProgramPathInOrder) {
    const char* argv[] = {"/opt/manager/manager", "--store", "门店 1", "", "last"};
    EXPECT_EQ(EntryArgumentsFromArgv(5, argv), (QStringList{"--store", "门店 1", "", "last"}));
    // The same five-entry array with a count of 1 shows that the count alone bounds the read.
    EXPECT_EQ(EntryArgumentsFromArgv(1, argv), QStringList{});
}

TEST(HostWindow, OpensAtItsOriginAndSizeWithItsTitle) {
    HostWindow window;
    EXPECT_EQ(window.geometry(), QRect(10, 10, 1280, 720));
    EXPECT_EQ(window.windowTitle(), "manager");
}

TEST(HostWindow, ShowsTheProductIconAtTheSizesOfTitleBarTaskbarAndExplorer) {
    HostWindow window;
    // The icon comes one turn after the window is first shown.
    window.show();
    QCoreApplication::sendPostedEvents();
    const QIcon icon = window.windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int n : {16, 24, 32, 48, 256}) EXPECT_TRUE(sizes.contains(QSize(n, n))) << n;
    // The white open book on the blue rounded square, clear at the corners.
    const QImage image = icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    // A QIcon may return a smaller pixmap than asked for, and the pixel positions below hold only
    // at 32 by 32.
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(image.pixelColor(4, 16), QColor(0x1D, 0x60, 0xFC));
    EXPECT_EQ(image.pixelColor(11, 18), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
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
    // exitCode() means something only after a normal exit, so a crash is ruled out first.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().contains("Failed to create view controller.\n"));
}

}
