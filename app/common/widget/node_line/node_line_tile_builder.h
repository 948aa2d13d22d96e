#pragma once
// Makes the tile of each index of a timeline from per-index builders.
// `connected` joins neighbouring nodes: the line between items i - 1 and i is
// built once for each side with the earlier item's index, and there is no
// connector before the first item or after the last.

#include "common/widget/node_line/node_line_theme.h"

#include <functional>
#include <optional>

class NodeLineTile;
class QWidget;

class NodeLineTileBuilder {
public:
    using IndexedWidgetBuilder = std::function<QWidget*(QWidget* context, int index)>;
    using IndexedValueBuilder = std::function<double(QWidget* context, int index)>;
    using ConnectorBuilder = std::function<QWidget*(QWidget* context, int index, ConnectorType type)>;
    using TileBuilder = std::function<NodeLineTile*(QWidget* context, int index)>;

    struct Builders {
        IndexedWidgetBuilder contentsBuilder;
        IndexedWidgetBuilder oppositeContentsBuilder;
        IndexedWidgetBuilder indicatorBuilder;
        IndexedWidgetBuilder startConnectorBuilder;
        IndexedWidgetBuilder endConnectorBuilder;
        IndexedValueBuilder indicatorPositionBuilder;
        IndexedValueBuilder nodePositionBuilder;
        int itemCount = 0;
    };
    struct ConnectedBuilders {
        ConnectorBuilder connectorBuilder;
        IndexedWidgetBuilder contentsBuilder;
        IndexedWidgetBuilder indicatorBuilder;
        IndexedValueBuilder indicatorPositionBuilder;
        int itemCount = 0;
        IndexedValueBuilder nodePositionBuilder;
        IndexedWidgetBuilder oppositeContentsBuilder;
    };

    NodeLineTileBuilder(TileBuilder builder, int itemCount) : _builder(std::move(builder)), _itemCount(itemCount) {}
    // The general factory: a builder for each part of a tile.
    static NodeLineTileBuilder make(Builders builders);
    static NodeLineTileBuilder connected(ConnectedBuilders builders);

    int itemCount() const { return _itemCount; }
    NodeLineTile* build(QWidget* context, int index) const;

private:
    TileBuilder _builder;
    int _itemCount;
};
