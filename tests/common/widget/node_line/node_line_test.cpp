/*
 * Checks how a timeline asks its builders for connectors, stacks them with the indicator in each
 * node and paints them as one line, and how colours, indents and positions fall back to a theme.
 * timeline() builds a line from recording builders, and nodeOf() and shownParts() then read the
 * nodes inside it. The later tests build a node, tile or connector directly and set themes on a
 * parent widget after creation, which works because the values are looked up when asked for.
 */
#include "common/widget/node_line/connectors.h"
#include "common/widget/node_line/indicators.h"
#include "common/widget/node_line/node_line.h"
#include "common/widget/node_line/node_line_node.h"
#include "common/widget/node_line/node_line_tile.h"

#include <QLabel>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One call of the connector builder; the vector keeps them in the order they came.
struct Call { int index; ConnectorType type; };

// A timeline as the pages build it: node at the start, indicator on top,
// dashed connectors, recording every connector call.
NodeLine* timeline(int count, std::vector<Call>& calls, bool withIndicator = true, std::optional<QColor> color = QColor(0xFF1D60FC)) {
    // The builder keeps a reference to calls, so the vector must outlive the line; the tests
    // declare it first for that reason. The line is returned without a parent and the caller owns
    // it. Tests read calls before showing anything, so the builders must run during construction.
    return NodeLine::tileBuilder(NodeLineTileBuilder::connected({
        .connectorBuilder = [&calls, color](QWidget*, int index, ConnectorType type) -> QWidget* {
            calls.push_back({index, type});
            return new DashedLineConnector({.color = color, .indent = 2, .endIndent = 2, .dash = 1, .gap = 4});
        },
        .contentsBuilder = [](QWidget*, int index) -> QWidget* {
            auto* label = new QLabel(QStringLiteral("记录 %1").arg(index));
            // The fixed height makes every tile 40 high, which the geometry checks rely on.
            label->setFixedHeight(40);
            return label;
        },
        .indicatorBuilder = [withIndicator](QWidget*, int) -> QWidget* {
            // A null answer is allowed: the node then still has an indicator, of size 0 by 0.
            if (!withIndicator) return nullptr;
            auto* dot = new QWidget;
            dot->setFixedSize(10, 10);
            return dot;
        },
        .indicatorPositionBuilder = [](QWidget*, int) { return 0.0; },
        .itemCount = count,
        .nodePositionBuilder = [](QWidget*, int) { return 0.0; },
        .oppositeContentsBuilder = [](QWidget*, int) -> QWidget* { return new QWidget; },
    }));
}

// The cast is unchecked, so the index must be in range and the line must consist of NodeLineTile
// items, as those from timeline() do.
NodeLineNode* nodeOf(NodeLine* line, int index) { return static_cast<NodeLineTile*>(line->tileAt(index))->node(); }

// Uses isVisibleTo() because most tests never show the line, and isVisible() would then be false
// for every part. It tells whether the part would appear if the node were shown.
QList<QWidget*> shownParts(NodeLineNode* node) {
    QList<QWidget*> out;
    for (auto [part, weight] : node->parts())
        if (part->isVisibleTo(node)) out << part;
    return out;
}

TEST(NodeLineTest, OneItemHasNoConnector) {
    std::vector<Call> calls;
    std::unique_ptr<NodeLine> line(timeline(1, calls));
    EXPECT_TRUE(calls.empty());
    NodeLineNode* node = nodeOf(line.get(), 0);
    EXPECT_EQ(node->startConnector(), nullptr);
    EXPECT_EQ(node->endConnector(), nullptr);
    // Only the indicator and an invisible filler below it.
    const QList<QWidget*> parts = shownParts(node);
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0], node->indicator());
    EXPECT_TRUE(dynamic_cast<TransparentConnector*>(parts[1]));
}

TEST(NodeLineTest, NeighboursAreJoinedByTheEarlierIndex) {
    std::vector<Call> calls;
    std::unique_ptr<NodeLine> line(timeline(3, calls));
    ASSERT_EQ(line->itemCount(), 3);
    std::vector<std::pair<int, QString>> seen;
    for (const Call& c : calls) seen.emplace_back(c.index, toString(c.type));
    // Three items have two gaps, and each gap is asked for twice under the earlier item's index:
    // once as the end of tile i, once as the start of tile i + 1. The call {0, start} is thus for
    // tile 1, and index 2 does not occur.
    const std::vector<std::pair<int, QString>> expected = {
        {0, "ConnectorType.end"}, {0, "ConnectorType.start"}, {1, "ConnectorType.end"}, {1, "ConnectorType.start"}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(nodeOf(line.get(), 0)->startConnector(), nullptr);
    EXPECT_NE(nodeOf(line.get(), 0)->endConnector(), nullptr);
    EXPECT_NE(nodeOf(line.get(), 1)->startConnector(), nullptr);
    EXPECT_EQ(nodeOf(line.get(), 2)->endConnector(), nullptr);
    // At indicator position 0 the start connector is not drawn.
    NodeLineNode* middle = nodeOf(line.get(), 1);
    EXPECT_EQ(shownParts(middle), (QList<QWidget*>{middle->indicator(), middle->endConnector()}));
}

TEST(NodeLineTest, ConnectorsJoinIntoOneLine) {
    std::vector<Call> calls;
    // Without an indicator the end connector can fill the tile's whole 40 pixels; a dot 10 high
    // would take part of them.
    std::unique_ptr<NodeLine> line(timeline(3, calls, false));
    line->resize(300, line->sizeHint().height());
    line->show();
    // Positions and the grabbed image are read below, so the window has to be laid out and on
    // screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(line.get()));
    EXPECT_EQ(line->height(), 120);
    NodeLineNode* first = nodeOf(line.get(), 0);
    EXPECT_EQ(first->indicator()->size(), QSize(0, 0));
    // Each end connector runs from its tile's top to its bottom.
    for (int i = 0; i < 2; ++i) {
        QWidget* connector = nodeOf(line.get(), i)->endConnector();
        EXPECT_EQ(connector->height(), 40);
        EXPECT_EQ(connector->mapTo(line.get(), QPoint(0, 0)).y(), 40 * i);
    }
    const QImage image = line->grab().toImage();
    // One pixel in from the connector's left edge, a column that crosses the dashes.
    const int x = nodeOf(line.get(), 0)->endConnector()->mapTo(line.get(), QPoint(1, 0)).x();
    int blue = 0;
    // Covers the first two tiles, rows 0 to 79. Just exact matches count, so blended edge pixels
    // are left out and the check is a lower bound, not a fixed number.
    for (int y = 0; y < 80; ++y) blue += image.pixel(x, y) == 0xFF1D60FC;
    EXPECT_GT(blue, 20);
    // The last tile has no end connector, so its rows must hold no blue. Starting at 82 instead of
    // 80 leaves two rows of slack at the border.
    for (int y = 82; y < 120; ++y) EXPECT_NE(image.pixel(x, y), 0xFF1D60FC) << y;
}

TEST(NodeLineTest, NodePositionSharesTheRow) {
    auto* node = new NodeLineNode({.nodePosition = 0.3});
    NodeLineTile tile({.node = node, .contents = new QWidget, .oppositeContents = new QWidget});
    const auto parts = tile.parts();
    ASSERT_EQ(parts.size(), 3);
    // The position is turned into stretch weights out of 1000: 0.3 gives 300 before the node and
    // 700 after it.
    EXPECT_EQ(parts[0].second, 300);
    EXPECT_EQ(parts[1].first, node);
    EXPECT_EQ(parts[2].second, 700);
}

TEST(NodeLineTest, UnthemedConnectorUsesTheFallback) {
    QWidget root;
    // Sets no colour or indents of its own, so each value asked for below has to come from a theme
    // or the fallback.
    auto* connector = new DashedLineConnector({.gap = 4}, &root);
    EXPECT_EQ(connector->effectiveColor(connector), QColor(0xFF2196F3));
    EXPECT_EQ(connector->effectiveIndent(connector), 0);
    EXPECT_EQ(connector->effectiveEndIndent(connector), 0);
    NodeLineThemeData theme = NodeLineTheme::fallbackTheme();
    theme.connectorTheme.indent = 3;
    theme.color = Qt::red;
    NodeLineTheme::set(&root, theme);
    // The same connector now answers with the theme set on its parent, without being rebuilt.
    EXPECT_EQ(connector->effectiveColor(connector), QColor(Qt::red));
    EXPECT_EQ(connector->effectiveIndent(connector), 3);
    // A connector theme on the same widget wins over the general colour, so green replaces red.
    ConnectorTheme::set(&root, {.color = QColor(Qt::green)});
    EXPECT_EQ(connector->effectiveColor(connector), QColor(Qt::green));
}

TEST(NodeLineTest, ThemeChangeMovesTheIndicator) {
    QWidget root;
    auto* node = new NodeLineNode({.startConnector = new TransparentConnector, .endConnector = new TransparentConnector,
                                   .indicator = Indicator::transparent()},
                                  &root);
    // Fallback 0.5: both connectors share the height.
    auto weights = node->parts();
    ASSERT_EQ(weights.size(), 3);
    EXPECT_EQ(weights[0].second, 500);
    NodeLineThemeData theme = NodeLineTheme::fallbackTheme();
    theme.indicatorPosition = 0;
    NodeLineTheme::set(&root, theme);
    // At position 0 the start connector gets no share and drops out, leaving the indicator first
    // and the end connector after it.
    weights = node->parts();
    ASSERT_EQ(weights.size(), 2);
    EXPECT_EQ(weights[0].first, node->indicator());
}

TEST(NodeLineTest, ThemeDataEqualityAndHash) {
    NodeLineThemeData a = NodeLineTheme::fallbackTheme();
    NodeLineThemeData b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // Changes just a nested field, so the checks fail if equality or the hash leaves out the
    // connector theme.
    b.connectorTheme.endIndent = 2;
    EXPECT_NE(a, b);
    EXPECT_NE(qHash(a), qHash(b));
    EXPECT_EQ(toString(NodeLineNodeAlign::basic), "NodeLineNodeAlign.basic");
    EXPECT_EQ(a.color, QColor(0xFF2196F3));
    EXPECT_EQ(a.nodePosition, 0.5);
    EXPECT_FALSE(a.nodeItemOverlap);
}

}
