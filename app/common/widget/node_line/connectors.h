#pragma once
// The connectors of a timeline node: the line above or below its indicator.
// A connector takes the full height of its part of the node, keeps its indent
// free above and its end indent free below, and draws inside what is left.

#include <QColor>
#include <QRectF>
#include <QWidget>
#include <optional>

// The effective look of a connector: its own values, else the connector
// theme's, else (for the colour) the node-line theme's.
class ThemedConnectorComponent {
public:
    std::optional<QColor> color;
    std::optional<double> indent;
    std::optional<double> endIndent;

    QColor effectiveColor(const QWidget* context) const;
    double effectiveIndent(const QWidget* context) const;
    double effectiveEndIndent(const QWidget* context) const;

protected:
    ~ThemedConnectorComponent() = default;
};

// The box of a connector's line inside its part: centred across, with the
// indents free along the line.
struct ConnectorIndent {
    static QRectF lineBox(QRectF part, double thickness, double indent, double endIndent);
};

class ConnectorWidget : public QWidget, public ThemedConnectorComponent {
public:
    static constexpr double kThickness = 2;

    explicit ConnectorWidget(QWidget* parent = nullptr);
    QRectF lineBox() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

class DashedLineConnector : public ConnectorWidget {
public:
    struct Args {
        std::optional<QColor> color;
        std::optional<double> indent;
        std::optional<double> endIndent;
        double dash = 1;
        double gap = 0;
    };
    explicit DashedLineConnector(const Args& args, QWidget* parent = nullptr);

    double dash = 1;
    double gap = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Takes its share of the node's height and draws nothing.
class TransparentConnector : public ConnectorWidget {
public:
    explicit TransparentConnector(std::optional<double> indent = std::nullopt,
                                  std::optional<double> endIndent = std::nullopt, QWidget* parent = nullptr);
};
