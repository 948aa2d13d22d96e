/*
 * Both factories come down to an ItemSource and the same private constructor, which builds all
 * tiles at once. rebuild() asks the source for each index in turn and stacks the results without
 * gaps, so any space between items has to come from the tiles themselves.
 */
#include "common/widget/node_line/node_line.h"

#include "common/widget/node_line/node_line_tile.h"

#include <QVBoxLayout>

NodeLine* NodeLine::tileBuilder(const NodeLineTileBuilder& builder, QMargins padding, QWidget* parent) {
    // The builder is captured by value, since the source is kept after the caller's reference may
    // be gone.
    ItemSource source = [builder](QWidget* context, int index) -> QWidget* { return builder.build(context, index); };
    return new NodeLine(std::move(source), padding, builder.itemCount(), parent);
}

NodeLine* NodeLine::custom(ItemSource source, QMargins padding, int itemCount, QWidget* parent) {
    return new NodeLine(std::move(source), padding, itemCount, parent);
}

NodeLine::NodeLine(ItemSource source, QMargins padding, int itemCount, QWidget* parent)
    : QWidget(parent), _source(std::move(source)), _itemCount(std::max(0, itemCount)), _column(new QVBoxLayout(this)) {
    _column->setContentsMargins(padding);
    _column->setSpacing(0);
    // As tall as the tiles, never stretched to the space given.
    _column->setSizeConstraint(QLayout::SetMinimumSize);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    rebuild();
}

// Counts the tiles made, not the items: if the source returns null for item 1, tileAt(1) is the
// tile of item 2.
QWidget* NodeLine::tileAt(int index) const { return index >= 0 && index < _tiles.size() ? _tiles[index] : nullptr; }

void NodeLine::rebuild() {
    // Deleting a widget also takes it out of its layout, so the column needs no clearing of its
    // own.
    qDeleteAll(_tiles);
    _tiles.clear();
    for (int i = 0; i < _itemCount && _source; ++i) {
        QWidget* tile = _source(this, i);
        if (!tile) continue;
        _column->addWidget(tile);
        _tiles.append(tile);
    }
}
