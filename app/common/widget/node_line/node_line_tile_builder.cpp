/*
 * Folds the separate per-index builders into one function that makes a whole tile. connected turns
 * its single connector builder into a start and an end builder and hands everything to make, whose
 * closure then runs on each build call. Widgets are thus created only when a tile is asked for.
 */
#include "common/widget/node_line/node_line_tile_builder.h"

#include "common/widget/node_line/indicators.h"
#include "common/widget/node_line/node_line_node.h"
#include "common/widget/node_line/node_line_tile.h"

namespace {

// An unset builder gives null, or nullopt in the overload below, which the node and tile take as
// an argument not given.
QWidget* call(const NodeLineTileBuilder::IndexedWidgetBuilder& builder, QWidget* context, int index) {
    return builder ? builder(context, index) : nullptr;
}

std::optional<double> call(const NodeLineTileBuilder::IndexedValueBuilder& builder, QWidget* context, int index) {
    if (!builder) return std::nullopt;
    return builder(context, index);
}

}

NodeLineTileBuilder NodeLineTileBuilder::make(Builders b) {
    auto tile = [b = std::move(b)](QWidget* context, int index) -> NodeLineTile* {
        QWidget* indicator = call(b.indicatorBuilder, context, index);
        auto* node = new NodeLineNode({
            .startConnector = call(b.startConnectorBuilder, context, index),
            .endConnector = call(b.endConnectorBuilder, context, index),
            .indicator = indicator ? indicator : Indicator::transparent(),
            .indicatorPosition = call(b.indicatorPositionBuilder, context, index),
            .nodePosition = call(b.nodePositionBuilder, context, index),
        });
        return new NodeLineTile({
            .node = node,
            .nodeAlign = NodeLineNodeAlign::basic,
            .contents = call(b.contentsBuilder, context, index),
            .oppositeContents = call(b.oppositeContentsBuilder, context, index),
        });
    };
    // Still valid after the move above: moving an int copies it, so b keeps its count.
    const int count = b.itemCount;
    return NodeLineTileBuilder(std::move(tile), count);
}

// With three items, tile 0 asks for (0, end), tile 1 for (0, start) and (1, end), and tile 2 for
// (1, start).
NodeLineTileBuilder NodeLineTileBuilder::connected(ConnectedBuilders b) {
    const int count = b.itemCount;
    ConnectorBuilder connector = b.connectorBuilder;
    IndexedWidgetBuilder start = [connector](QWidget* context, int index) -> QWidget* {
        if (index == 0 || !connector) return nullptr;
        return connector(context, index - 1, ConnectorType::start);
    };
    IndexedWidgetBuilder end = [connector, count](QWidget* context, int index) -> QWidget* {
        // With a single item, index 0 is both first and last, so neither side gets a connector.
        if (index == count - 1 || !connector) return nullptr;
        return connector(context, index, ConnectorType::end);
    };
    return make({
        .contentsBuilder = std::move(b.contentsBuilder),
        .oppositeContentsBuilder = std::move(b.oppositeContentsBuilder),
        .indicatorBuilder = std::move(b.indicatorBuilder),
        .startConnectorBuilder = std::move(start),
        .endConnectorBuilder = std::move(end),
        .indicatorPositionBuilder = std::move(b.indicatorPositionBuilder),
        .nodePositionBuilder = std::move(b.nodePositionBuilder),
        .itemCount = count,
    });
}

NodeLineTile* NodeLineTileBuilder::build(QWidget* context, int index) const {
    return _builder ? _builder(context, index) : nullptr;
}
