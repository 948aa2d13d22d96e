#pragma once
// A vertical timeline: one tile per item, top to bottom, as tall as its
// tiles. It never scrolls by itself: it sits inside the page's own scrolling
// area, which the callers provide.

#include "common/widget/node_line/node_line_tile_builder.h"

#include <QMargins>
#include <QWidget>

class NodeLineTile;
class QVBoxLayout;

class NodeLine : public QWidget {
public:
    // Builds the tile of each index; `itemCount` tiles in all.
    using ItemSource = std::function<QWidget*(QWidget* context, int index)>;

    static NodeLine* tileBuilder(const NodeLineTileBuilder& builder, QMargins padding = {}, QWidget* parent = nullptr);
    static NodeLine* custom(ItemSource source, QMargins padding, int itemCount, QWidget* parent = nullptr);

    int itemCount() const { return _itemCount; }
    QWidget* tileAt(int index) const;

private:
    NodeLine(ItemSource source, QMargins padding, int itemCount, QWidget* parent);
    void rebuild();

    ItemSource _source;
    int _itemCount;
    QVBoxLayout* _column;
    QList<QWidget*> _tiles;
};
