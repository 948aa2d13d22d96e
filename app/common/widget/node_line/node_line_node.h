#pragma once
// A timeline node: the start connector, the indicator and the end connector,
// one above the other over the full height of the tile. The indicator
// position (0..1) shares the height between the two connectors; at 0 the
// start connector is left out and the indicator sits at the top.

#include <QPointer>
#include <QWidget>
#include <optional>

class QVBoxLayout;

class NodeLineNode : public QWidget {
public:
    static constexpr int kWeightScale = 1000;

    struct Args {
        QWidget* startConnector = nullptr;
        QWidget* endConnector = nullptr;
        QWidget* indicator = nullptr;
        // Unset: the node-line theme's positions.
        std::optional<double> indicatorPosition;
        std::optional<double> nodePosition;
    };
    explicit NodeLineNode(const Args& args, QWidget* parent = nullptr);

    QWidget* startConnector() const { return _start; }
    QWidget* endConnector() const { return _end; }
    QWidget* indicator() const { return _indicator; }
    double indicatorPosition() const;
    double nodePosition() const;
    // The parts in the column, top to bottom, with their weights.
    QList<QPair<QWidget*, int>> parts() const;

protected:
    // Themes are looked up above the widget, so a new parent may change them.
    bool event(QEvent* event) override;

private:
    void relayout();

    QPointer<QWidget> _start;
    QPointer<QWidget> _end;
    QPointer<QWidget> _indicator;
    QPointer<QWidget> _startFill;
    QPointer<QWidget> _endFill;
    std::optional<double> _indicatorPosition;
    std::optional<double> _nodePosition;
    QVBoxLayout* _column;
};
