/*
 * Lays out one timeline row by turning the node's position into stretch weights for the contents
 * on either side. The row is emptied and refilled on construction, on a new parent and on a theme
 * change at or above the tile, as each can alter that position.
 */
#include "common/widget/node_line/node_line_tile.h"

#include "common/widget/clear_layout.h"
#include "common/widget/node_line/node_line_node.h"

#include <QEvent>
#include <QHBoxLayout>

NodeLineTile::NodeLineTile(const Args& args, QWidget* parent)
    : QWidget(parent), _node(args.node ? args.node : new NodeLineNode({})), _nodeAlign(args.nodeAlign),
      _contents(args.contents ? args.contents : new QWidget), _opposite(args.oppositeContents ? args.oppositeContents : new QWidget),
      _row(new QHBoxLayout(this)) {
    _row->setContentsMargins(0, 0, 0, 0);
    _row->setSpacing(0);
    // The parts need their parent before relayout, as the node looks its theme up through the
    // tile.
    for (QWidget* part : {static_cast<QWidget*>(_node), _contents.data(), _opposite.data()}) part->setParent(this);
    relayout();
    connect(&NodeLineThemeNotifier::instance(), &NodeLineThemeNotifier::changed, this, [this](QWidget* root) {
        if (NodeLineThemeNotifier::affects(root, this)) relayout();
    });
}

void NodeLineTile::relayout() {
    takeLayoutItems(_row);
    // A position of 0.25 gives the weights 250 and 750. At 0 the opposite content stays with
    // weight 0; at 1 the contents are hidden and left out.
    const int p = int(_node->nodePosition() * NodeLineNode::kWeightScale);
    _opposite->setVisible(p >= 0);
    if (p >= 0) _row->addWidget(_opposite, p, Qt::AlignRight | Qt::AlignTop);
    _row->addWidget(_node);
    _contents->setVisible(p < NodeLineNode::kWeightScale);
    if (p < NodeLineNode::kWeightScale)
        _row->addWidget(_contents, NodeLineNode::kWeightScale - p, Qt::AlignLeft | Qt::AlignVCenter);
    _row->invalidate();
    updateGeometry();
}

QList<QPair<QWidget*, int>> NodeLineTile::parts() const {
    QList<QPair<QWidget*, int>> out;
    for (int i = 0; i < _row->count(); ++i)
        if (QWidget* w = _row->itemAt(i)->widget()) out.append({w, _row->stretch(i)});
    return out;
}

bool NodeLineTile::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) relayout();
    return QWidget::event(event);
}
