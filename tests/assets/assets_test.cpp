/*
 * Checks that the listed pictures can be found, parsed as SVG and painted, and that menu icons
 * resolve to their own picture or to the neutral one. The names come from a text file in the
 * source tree and the menus from the service double's JSON fixture, so a new entry in either is
 * tested without a change here. The fixture class points Assets at the data folder before each
 * test, which the lookups rely on.
 */
#include "common/assets.h"
#include "core/base/json.h"
#include "support/test_paths.h"

#include <QFile>
#include <QImage>
#include <QSvgRenderer>
#include <gtest/gtest.h>

namespace {

// One name a line; blank lines and those starting with # are skipped. A list that can't be opened
// comes back empty.
QStringList assetNames() {
    QFile file(testPaths::sourceDir() + QStringLiteral("/tests/assets/asset_names.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList names;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#'))) names << line;
    }
    return names;
}

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override { Assets::setRoot(testPaths::dataDir()); }
};

TEST_F(AssetsTest, EveryNamedImageIsAValidDrawing) {
    const QStringList names = assetNames();
    // An empty or badly shortened list would let the loop pass with little or nothing checked; at
    // least 61 names are required.
    ASSERT_GT(names.size(), 60);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString file = Assets::filePath(name);
        ASSERT_FALSE(file.isEmpty());
        QSvgRenderer renderer(file);
        EXPECT_TRUE(renderer.isValid());
        EXPECT_FALSE(renderer.viewBoxF().isEmpty());
    }
}

TEST_F(AssetsTest, DrawingsPaintSomethingAtTheirSize) {
    for (const QString& name : assetNames()) {
        SCOPED_TRACE(name.toStdString());
        QSvgRenderer renderer(Assets::filePath(name));
        const QSize size = renderer.viewBoxF().size().toSize();
        const QImage image = Assets::pixmap(name, size, 2.0).toImage();
        // The size is in logical pixels and the ratio is 2, so a 24 by 24 view box must give an
        // image of 48 by 48.
        ASSERT_EQ(image.size(), size * 2);
        // One pixel that isn't fully transparent is enough, and both loops stop at the first. A
        // valid drawing that shows nothing fails here.
        bool painted = false;
        for (int y = 0; y < image.height() && !painted; ++y)
            for (int x = 0; x < image.width() && !painted; ++x) painted = qAlpha(image.pixel(x, y)) > 0;
        EXPECT_TRUE(painted);
    }
}

TEST_F(AssetsTest, UnknownNameGivesNoFile) {
    EXPECT_TRUE(Assets::filePath(QStringLiteral("assets/images/no_such_picture.png")).isEmpty());
    EXPECT_TRUE(Assets::pixmap(QStringLiteral("assets/images/no_such_picture.png"), {16, 16}).isNull());
}

TEST_F(AssetsTest, MenuIconFallsBackToTheNeutralIcon) {
    struct Case { QString label; bool selected; QString expected; };
    const Case cases[] = {
        {QStringLiteral("member"), true, QStringLiteral("assets/images/member_select.png")},
        {QStringLiteral("member"), false, QStringLiteral("assets/images/member_unselect.png")},
        {QStringLiteral("no_such_menu"), true, QString::fromLatin1(Assets::kMenuDefaultIcon)},
        {QString(), false, QString::fromLatin1(Assets::kMenuDefaultIcon)},
        // A picture reached through a way out of the folder is not taken.
        {QStringLiteral("../images/member"), true, QString::fromLatin1(Assets::kMenuDefaultIcon)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        EXPECT_EQ(Assets::menuIcon(c.label, c.selected), c.expected);
        // The neutral icon has to exist as well, or the fallback would lead to no picture.
        EXPECT_TRUE(Assets::exists(Assets::menuIcon(c.label, c.selected)));
    }
}

TEST_F(AssetsTest, EveryMenuOfTheServiceDoubleHasItsOwnIcons) {
    QFile file(testPaths::sourceDir() + QStringLiteral("/tools/service_double/fixtures/menusList.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Json menus = Json::parse(file.readAll().toStdString())["data"];
    ASSERT_TRUE(menus.is_array());
    for (const Json& entry : menus) {
        const QString label = QString::fromStdString(entry["label"].get<std::string>());
        SCOPED_TRACE(label.toStdString());
        EXPECT_TRUE(entry["id"].is_number_integer());
        EXPECT_TRUE(entry["name"].is_string());
        // menuIconPath gives the label's own path and menuIcon the one really chosen, so the two
        // differ when the fallback steps in.
        for (bool selected : {true, false}) EXPECT_EQ(Assets::menuIcon(label, selected), Assets::menuIconPath(label, selected));
    }
}

}
