#pragma once
// One row of a timeline: the opposite content, the node and the content. The
// node position p (0..1) of the node shares the row's width: the opposite
// content takes weight p x 1000 and the content 1000 - that; a weight of 0
// gives a part only its own width. Every part gets the row's full height.

#include "common/widget/node_line/node_line_theme.h"

#include <QPointer>
#include <QWidget>

class NodeLineNode;
class QHBoxLayout;

class NodeLineTile : public QWidget {
public:
    struct Args {
        NodeLineNode* node = nullptr;
        NodeLineNodeAlign nodeAlign = NodeLineNodeAlign::basic;
        QWidget* contents = nullptr;
        QWidget* oppositeContents = nullptr;
    };
    explicit NodeLineTile(const Args& args, QWidget* parent = nullptr);

    NodeLineNode* node() const { return _node; }
    NodeLineNodeAlign nodeAlign() const { return _nodeAlign; }
    QWidget* contents() const { return _contents; }
    QWidget* oppositeContents() const { return _opposite; }
    // The parts in the row, left to right, with their weights.
    QList<QPair<QWidget*, int>> parts() const;

protected:
    // Themes are looked up above the widget, so a new parent may change them.
    bool event(QEvent* event) override;

private:
    void relayout();

    NodeLineNode* _node;
    NodeLineNodeAlign _nodeAlign;
    QPointer<QWidget> _contents;
    QPointer<QWidget> _opposite;
    QHBoxLayout* _row;
};
