#include "common/widget/node_line/node_line_node.h"

#include "common/widget/clear_layout.h"
#include "common/widget/node_line/connectors.h"
#include "common/widget/node_line/indicators.h"
#include "common/widget/node_line/node_line_theme.h"

#include <QEvent>
#include <QVBoxLayout>

NodeLineNode::NodeLineNode(const Args& args, QWidget* parent)
    : QWidget(parent), _start(args.startConnector), _end(args.endConnector),
      _indicator(args.indicator ? args.indicator : Indicator::transparent()),
      _indicatorPosition(args.indicatorPosition), _nodePosition(args.nodePosition), _column(new QVBoxLayout(this)) {
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // From here on the node owns the parts it was given.
    for (QWidget* part : {_start.data(), _end.data(), _indicator.data()})
        if (part) part->setParent(this);
    relayout();
    connect(&NodeLineThemeNotifier::instance(), &NodeLineThemeNotifier::changed, this, [this](QWidget* root) {
        if (NodeLineThemeNotifier::affects(root, this)) relayout();
    });
}

double NodeLineNode::indicatorPosition() const {
    return _indicatorPosition.value_or(NodeLineTheme::of(this).indicatorPosition);
}

double NodeLineNode::nodePosition() const { return _nodePosition.value_or(NodeLineTheme::of(this).nodePosition); }

void NodeLineNode::relayout() {
    takeLayoutItems(_column);
    const double x = indicatorPosition();
    // Settles one side. The filler is made on first need and kept for later layouts; it is hidden
    // whenever a real connector takes the side or the side is not shown.
    const auto place = [this](QWidget* connector, QPointer<QWidget>& fill, bool shown, int weight) {
        QWidget* part = connector;
        if (!part && shown) {
            if (!fill) fill = new TransparentConnector(std::nullopt, std::nullopt, this);
            part = fill;
        }
        if (fill && fill != part) fill->hide();
        if (connector && !shown) connector->hide();
        if (!shown || !part) return;
        part->show();
        _column->addWidget(part, weight, Qt::AlignHCenter);
    };
    // At 0 this side is dropped altogether, as the end side is at 1. Stretch factors are integers,
    // hence the scale: x = 0.25 gives the two sides weights of 1 to 3, putting the indicator a
    // quarter of the way down the spare height.
    place(_start, _startFill, x > 0, int(x * kWeightScale));
    _column->addWidget(_indicator, 0, Qt::AlignHCenter);
    _indicator->show();
    place(_end, _endFill, x < 1, int((1 - x) * kWeightScale));
    _column->invalidate();
    updateGeometry();
}

// Lists what is in the column now, top to bottom, with each stretch weight; the indicator's is 0.
QList<QPair<QWidget*, int>> NodeLineNode::parts() const {
    QList<QPair<QWidget*, int>> out;
    for (int i = 0; i < _column->count(); ++i)
        if (QWidget* w = _column->itemAt(i)->widget()) out.append({w, _column->stretch(i)});
    return out;
}

bool NodeLineNode::event(QEvent* event) {
    // The event arrives once the new parent is in place, so the theme lookups in relayout()
    // already see it.
    if (event->type() == QEvent::ParentChange) relayout();
    return QWidget::event(event);
}
