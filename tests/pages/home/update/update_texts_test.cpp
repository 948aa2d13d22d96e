/*
 * Checks the functions that turn the service's version text, the progress and the system's folder
 * into labels, a percentage, a file name and a path, and that decide which download addresses are
 * accepted. They take plain values and return plain values, so no window or service is needed and
 * each case is an input with its expected result.
 */
#include "common/widget/update_dialog/update_texts.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace update_texts;

TEST(UpdateTextsTest, VersionTextsDropOrReplaceThePrefix) {
    EXPECT_EQ(plainVersion(QStringLiteral("Ver：2.0.1")), "2.0.1");
    // The same prefix is dropped for the plain version but replaced by a V for the tag.
    EXPECT_EQ(versionTag(QStringLiteral("Ver：2.0.1")), "V2.0.1");
    EXPECT_EQ(installerName(QStringLiteral("Ver：2.0.1")), "manager2.0.1.exe");
    EXPECT_EQ(installerName(QStringLiteral("Ver：1.1.2")), "manager1.1.2.exe");
    // Only the full-width colon form is a prefix.
    EXPECT_EQ(plainVersion(QStringLiteral("Ver:2.0.1")), "Ver:2.0.1");
    EXPECT_EQ(plainVersion(QStringLiteral("2.0.1")), "2.0.1");
}

TEST(UpdateTextsTest, PercentDropsTheFraction) {
    // 0.29 is the awkward one: 0.29 * 100 comes to just under 29 in floating point, and a bare cut
    // would give 28. 0.999 stays at 99, so 100 is not shown early. Values outside 0 to 1 are
    // clamped, and NaN counts as 0.
    const std::pair<double, int> cases[] = {
        {0.0, 0}, {0.456, 45}, {0.29, 29}, {0.999, 99}, {1.0, 100}, {-0.2, 0}, {1.5, 100}, {std::nan(""), 0},
    };
    for (auto [progress, expected] : cases) EXPECT_EQ(percent(progress), expected) << progress;
}

TEST(UpdateTextsTest, ClientVersionIsCutBeforeThePlus) {
    EXPECT_EQ(clientVersion(QStringLiteral("1.1.1+1")), "1.1.1");
    EXPECT_EQ(clientVersion(QStringLiteral("2.0")), "2.0");
    // The cut is made at the first plus, not the last.
    EXPECT_EQ(clientVersion(QStringLiteral("1.0+2+3")), "1.0");
}

TEST(UpdateTextsTest, InstallerFolderUsesOneSeparatorThroughout) {
    // The separator is passed in, so the Windows form can be checked on any platform. The last
    // line leaves it out and gets the platform's own.
    EXPECT_EQ(installerDir(QStringLiteral("C:/Temp"), QLatin1Char('\\')), "C:\\Temp\\updateVersion");
    EXPECT_EQ(installerDir(QStringLiteral("C:/Users/a/AppData/Local/Temp"), QLatin1Char('\\')),
              "C:\\Users\\a\\AppData\\Local\\Temp\\updateVersion");
    EXPECT_EQ(installerDir(QStringLiteral("/tmp"), QLatin1Char('/')), "/tmp/updateVersion");
    EXPECT_EQ(installerDir(QStringLiteral("/tmp")), QDir::toNativeSeparators("/tmp/updateVersion"));
}

TEST(UpdateTextsTest, NoVersionTextNamesAFileOutsideTheFolder) {
    const char* hostile[] = {
        "Ver：../../../etc/cron.d/x", "Ver：..\\..\\Windows\\System32\\evil", "Ver：/abs/path", "Ver：C:\\evil",
        "Ver：2.0.1/../../x",         "Ver：..",                              "Ver：名字 2.0", 
        "Ver：%2e%2e%2fx",            "Ver：~/x",                             "Ver：",
    };
    // The comparison below is between texts, so the folder is brought to its cleaned form first.
    const QString folder = QDir::cleanPath(QDir::tempPath() + QStringLiteral("/updateVersion"));
    for (const char* text : hostile) {
        const QString name = installerName(QString::fromUtf8(text));
        EXPECT_TRUE(name.startsWith("manager") && name.endsWith(".exe")) << name.toStdString();
        // Skips the seven letters of "manager". Letters outside ASCII are allowed, so a name with
        // 名字 in it passes.
        for (const QChar c : name.mid(7))
            EXPECT_TRUE(c.isLetterOrNumber() || c == '.' || c == '-' || c == '_') << name.toStdString();
        EXPECT_EQ(QFileInfo(QDir(folder).filePath(name)).absolutePath(), folder) << name.toStdString();
    }
    // Only the slashes go: "../../x" becomes "....x". The dots remain, but without a separator
    // they are part of a file name and do not lead to a parent folder.
    EXPECT_EQ(installerName(QStringLiteral("Ver：../../x")), "manager....x.exe");
    EXPECT_EQ(installerName(QStringLiteral("Ver：2.0.1-beta_3")), "manager2.0.1-beta_3.exe");
}

TEST(UpdateTextsTest, InstallerUrlIsHttpsOrLoopbackHttp) {
    // Plain http passes only for the local machine, with or without a port. An https address that
    // carries a user name and password is refused, and so is a text without a scheme.
    const std::pair<const char*, bool> cases[] = {
        {"https://download.example/manager2.0.1.exe", true},
        {"http://127.0.0.1:8765/files/manager2.0.1.exe", true},
        {"http://localhost/x.exe", true},
        {"http://download.example/manager2.0.1.exe", false},
        {"ftp://download.example/x.exe", false},
        {"file:///tmp/x.exe", false},
        {"https://user:pw@download.example/x.exe", false},
        {"manager2.0.1.exe", false},
        {"", false},
    };
    for (auto [url, accepted] : cases) EXPECT_EQ(isAcceptedInstallerUrl(QString::fromUtf8(url)), accepted) << url;
}
