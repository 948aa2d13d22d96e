#pragma once
// Themes of the timeline: set on a widget, they hold for every timeline part
// below it; a part without one above it uses the fallback. Setting a theme
// tells the parts below it to lay out and paint again.

#include <QColor>
#include <QObject>
#include <QString>
#include <optional>

class QWidget;

enum class ConnectorType { start, end };
enum class NodeLineNodeAlign { basic };
QString toString(ConnectorType type);
QString toString(NodeLineNodeAlign align);

struct IndicatorThemeData {
    std::optional<QColor> color;
    std::optional<double> size;
    std::optional<double> position;
    bool operator==(const IndicatorThemeData&) const = default;
};
size_t qHash(const IndicatorThemeData& data, size_t seed = 0);

struct ConnectorThemeData {
    std::optional<QColor> color;
    std::optional<double> thickness;
    std::optional<double> indent;
    std::optional<double> endIndent;
    bool operator==(const ConnectorThemeData&) const = default;
};
size_t qHash(const ConnectorThemeData& data, size_t seed = 0);

struct NodeLineThemeData {
    Qt::Orientation direction = Qt::Vertical;
    QColor color;
    double nodePosition = 0.5;
    // Kept with the theme; no timeline part reads it.
    bool nodeItemOverlap = false;
    double indicatorPosition = 0.5;
    IndicatorThemeData indicatorTheme;
    ConnectorThemeData connectorTheme;
    bool operator==(const NodeLineThemeData&) const = default;
};
size_t qHash(const NodeLineThemeData& data, size_t seed = 0);

// Announces theme changes to the timeline parts.
class NodeLineThemeNotifier : public QObject {
    Q_OBJECT
public:
    static NodeLineThemeNotifier& instance();
    // True when `part` lies at or below `root`.
    static bool affects(const QWidget* root, const QWidget* part);
Q_SIGNALS:
    void changed(QWidget* root);
};

class NodeLineTheme {
public:
    // The toolkit's standard blue, the colour of an unthemed timeline.
    static constexpr QRgb kFallbackColor = 0xFF2196F3;
    static const NodeLineThemeData& fallbackTheme();

    static void set(QWidget* widget, const NodeLineThemeData& data);
    static void clear(QWidget* widget);
    // The nearest theme at or above `context`, else the fallback.
    static NodeLineThemeData of(const QWidget* context);
};

class ConnectorTheme {
public:
    static void set(QWidget* widget, const ConnectorThemeData& data);
    // The nearest connector theme at or above `context`, else that of the
    // node-line theme.
    static ConnectorThemeData of(const QWidget* context);
};

class IndicatorTheme {
public:
    static void set(QWidget* widget, const IndicatorThemeData& data);
    static IndicatorThemeData of(const QWidget* context);
};
