// Screenshots of the foundation widgets and of every image asset, for review
// of the look; each screenshot is also checked to be drawn at its size.

#include "common/assets.h"
#include "common/screen_util.h"
#include "common/widget/bubble_widget.h"
#include "common/widget/dashed_border_painter.h"
#include "common/widget/node_line/connectors.h"
#include "common/widget/node_line/node_line.h"
#include "support/screenshot.h"
#include "support/test_paths.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QSvgRenderer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

constexpr int kSheetColumns = 8;
// A picture gets at most 0.8 × 150 = 120 pixels across and 90 down.
constexpr int kCell = 150;
constexpr QRgb kSheetGround = 0xFFEDEEF5;

// Reads one asset name per line. If the file can't be opened, the expectation fails but the
// function goes on and returns an empty list; an ASSERT is not possible in a function that returns
// a value.
QStringList assetNames() {
    QFile file(testPaths::sourceDir() + QStringLiteral("/tests/assets/asset_names.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList names;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        // Trimming comes first, so an indented # still marks a comment and a line of spaces counts
        // as blank.
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#'))) names << line;
    }
    return names;
}

// Fits big pictures into a cell and enlarges small icons so details show.
QSize shownSize(QSizeF viewBox) {
    // Taking the smaller scale keeps the proportions. A 240x90 picture gets min(0.5, 1) and is
    // shown at 120x45; a 10x10 icon could grow 9 times but is held at 4 and shown at 40x40.
    const double scale = std::min(kCell * 0.8 / viewBox.width(), 90.0 / viewBox.height());
    return (viewBox * std::min(scale, 4.0)).toSize();
}

// The builders make a new widget on each call, because a widget can have only one parent. The
// caller has to give the finished line a parent.
NodeLine* sampleTimeline() {
    return NodeLine::tileBuilder(NodeLineTileBuilder::connected({
        .connectorBuilder = [](QWidget*, int, ConnectorType) -> QWidget* {
            return new DashedLineConnector({.color = QColor(0xFF1D60FC), .indent = su::h(2), .endIndent = su::h(2), .dash = 1, .gap = su::h(4)});
        },
        .contentsBuilder = [](QWidget*, int index) -> QWidget* {
            // One arg() call fills both places of %1. The fixed 0 before the first suits one-digit
            // numbers, as with the four entries here.
            auto* label = new QLabel(QStringLiteral("2025-07-0%1 10:00  学习记录 %1").arg(index + 1));
            label->setContentsMargins(su::wi(10), 0, 0, su::hi(30));
            return label;
        },
        .indicatorBuilder = [](QWidget*, int) -> QWidget* {
            auto* node = new QLabel;
            // The node is sized in plain pixels, so it keeps its size when the connector gaps
            // shrink.
            node->setPixmap(Assets::pixmap(QStringLiteral("assets/images/icon_line_node.png"), QSize(10, 10)));
            node->setFixedSize(10, 10);
            return node;
        },
        .indicatorPositionBuilder = [](QWidget*, int) { return 0.0; },
        .itemCount = 4,
        .nodePositionBuilder = [](QWidget*, int) { return 0.0; },
        .oppositeContentsBuilder = [](QWidget*, int) -> QWidget* { return new QWidget; },
    }));
}

class GalleryTest : public ::testing::TestWithParam<QSize> {
protected:
    void SetUp() override {
        Assets::setRoot(testPaths::dataDir());
        ScreenUtil::instance().setWindowSize(GetParam());
    }
    // Puts the shared scale back to the design size for later tests.
    void TearDown() override { ScreenUtil::instance().setWindowSize(QSize(1920, 1080)); }
    QString suffix() const { return QStringLiteral("_%1x%2").arg(GetParam().width()).arg(GetParam().height()); }
};

TEST_P(GalleryTest, FoundationWidgets) {
    QWidget page;
    page.resize(GetParam());
    page.setAutoFillBackground(true);
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(kSheetGround));
    page.setPalette(palette);

    // The sample has four parts split by commas: three with a colon and one without. The 60
    // repeated characters make the last far longer than the others.
    auto* bubble = new BubbleWidget(QStringLiteral("高一词汇：必修一 必修二,高考核心：3500词 分阶段练习,无冒号的一行,长计划：") +
                                        QString(60, QChar(0x8BCD)),
                                    &page);
    // The height depends on the width, so both uses of 627 have to change together.
    bubble->setGeometry(su::wi(40), su::hi(40), su::wi(627), bubble->heightForWidth(su::wi(627)));

    auto* dashed = new DashedBorderFrame(&page);
    dashed->setGeometry(su::wi(40), su::hi(400), su::wi(300), su::hi(60));
    auto* add = new QLabel(QStringLiteral("+ 添加"), dashed);
    add->setStyleSheet(QStringLiteral("color: #1D60FC"));
    // The frame's rect is in its own coordinates and is valid only once its geometry is set, so
    // this comes after it.
    add->setGeometry(dashed->rect());
    add->setAlignment(Qt::AlignCenter);

    NodeLine* line = sampleTimeline();
    line->setParent(&page);
    line->setAutoFillBackground(true);
    line->setGeometry(su::wi(800), su::hi(40), su::wi(400), line->sizeHint().height());

    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const QString file = screenshot::save(&page, QStringLiteral("gallery_foundation") + suffix());
    EXPECT_EQ(QImage(file).size(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Sizes, GalleryTest, ::testing::Values(QSize(1920, 1080), QSize(960, 540)));

// Runs once and not per size, since the cells are laid out in plain pixels. An asset appears only
// if the name list has it.
TEST(GallerySheetTest, EveryAsset) {
    Assets::setRoot(testPaths::dataDir());
    const QStringList names = assetNames();
    QWidget sheet;
    sheet.setAutoFillBackground(true);
    QPalette palette = sheet.palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(kSheetGround));
    sheet.setPalette(palette);
    auto* grid = new QGridLayout(&sheet);
    for (int i = 0; i < names.size(); ++i) {
        const QString name = names[i];
        // The renderer is used just to learn the picture's natural size; the drawing comes from
        // Assets::pixmap.
        QSvgRenderer renderer(Assets::filePath(name));
        auto* cell = new QWidget;
        cell->setFixedSize(kCell, 130);
        auto* column = new QVBoxLayout(cell);
        auto* picture = new QLabel;
        picture->setAlignment(Qt::AlignCenter);
        picture->setPixmap(Assets::pixmap(name, shownSize(renderer.viewBoxF().size())));
        auto* caption = new QLabel(QFileInfo(name).completeBaseName());
        caption->setAlignment(Qt::AlignCenter);
        caption->setStyleSheet(QStringLiteral("font-size: 10px; color: #222222"));
        // The stretch gives spare height to the picture, which keeps the captions of a row at the
        // bottom.
        column->addWidget(picture, 1);
        column->addWidget(caption);
        // Fills row by row: with 8 columns, entry 10 lands in row 1, column 2.
        grid->addWidget(cell, i / kSheetColumns, i % kSheetColumns);
    }
    sheet.adjustSize();
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    const QString file = screenshot::save(&sheet, QStringLiteral("gallery_assets"));
    // The sheet grows with the number of names, so the check is that the file loads, not that it
    // has a fixed size.
    EXPECT_FALSE(QImage(file).isNull());
}

}
