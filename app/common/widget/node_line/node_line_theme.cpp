/*
 * Keeps each theme as a dynamic property on the widget it was set on, so it goes when that widget
 * goes. A lookup starts at the asking widget and climbs through parentWidget() until one holds the
 * property. A write changes the property and then emits changed with that widget; a listener uses
 * affects to learn whether the widget is itself or one above it, and then reads its theme afresh.
 * The hash functions mix the fields that equality compares.
 */
#include "common/widget/node_line/node_line_theme.h"

#include <QHashFunctions>
#include <QVariant>
#include <QWidget>

Q_DECLARE_METATYPE(NodeLineThemeData)
Q_DECLARE_METATYPE(ConnectorThemeData)
Q_DECLARE_METATYPE(IndicatorThemeData)

namespace {

const char* const kNodeLineTheme = "_nodeLineTheme";
const char* const kConnectorTheme = "_connectorTheme";
const char* const kIndicatorTheme = "_indicatorTheme";

// The first value found wins whole; fields are not merged across levels. A connector theme on the
// parent with only its thickness set hides the colour given by one on the grandparent.
template <typename T>
std::optional<T> nearest(const QWidget* context, const char* key) {
    for (const QWidget* w = context; w; w = w->parentWidget()) {
        const QVariant value = w->property(key);
        if (value.isValid()) return value.value<T>();
    }
    return std::nullopt;
}

template <typename T>
void store(QWidget* widget, const char* key, const T& data) {
    if (!widget) return;
    // The property goes in before the signal, because a directly connected listener reads the
    // theme back while changed is still being emitted.
    widget->setProperty(key, QVariant::fromValue(data));
    Q_EMIT NodeLineThemeNotifier::instance().changed(widget);
}

// An unset colour adds the hash of -1, so the field still takes part in the combined hash.
size_t hashColor(const std::optional<QColor>& color, size_t seed) {
    return color ? qHash(color->rgba64().toArgb32(), seed) : qHash(-1, seed);
}

size_t hashNumber(const std::optional<double>& value, size_t seed) {
    return value ? qHash(*value, seed) : qHash(-1, seed);
}

}

QString toString(ConnectorType type) {
    return type == ConnectorType::start ? QStringLiteral("ConnectorType.start") : QStringLiteral("ConnectorType.end");
}

QString toString(NodeLineNodeAlign) { return QStringLiteral("NodeLineNodeAlign.basic"); }

size_t qHash(const IndicatorThemeData& data, size_t seed) {
    QtPrivate::QHashCombine combine;
    seed = combine(seed, hashColor(data.color, 0));
    seed = combine(seed, hashNumber(data.size, 0));
    return combine(seed, hashNumber(data.position, 0));
}

size_t qHash(const ConnectorThemeData& data, size_t seed) {
    QtPrivate::QHashCombine combine;
    seed = combine(seed, hashColor(data.color, 0));
    seed = combine(seed, hashNumber(data.thickness, 0));
    seed = combine(seed, hashNumber(data.indent, 0));
    return combine(seed, hashNumber(data.endIndent, 0));
}

size_t qHash(const NodeLineThemeData& data, size_t seed) {
    QtPrivate::QHashCombine combine;
    seed = combine(seed, ::qHash(int(data.direction), 0));
    seed = combine(seed, hashColor(data.color, 0));
    seed = combine(seed, ::qHash(data.nodePosition, 0));
    seed = combine(seed, ::qHash(data.nodeItemOverlap, 0));
    seed = combine(seed, ::qHash(data.indicatorPosition, 0));
    seed = combine(seed, qHash(data.indicatorTheme, 0));
    return combine(seed, qHash(data.connectorTheme, 0));
}

NodeLineThemeNotifier& NodeLineThemeNotifier::instance() {
    static NodeLineThemeNotifier notifier;
    return notifier;
}

bool NodeLineThemeNotifier::affects(const QWidget* root, const QWidget* part) {
    for (const QWidget* w = part; w; w = w->parentWidget())
        if (w == root) return true;
    return false;
}

const NodeLineThemeData& NodeLineTheme::fallbackTheme() {
    static const NodeLineThemeData fallback{
        .direction = Qt::Vertical,
        .color = QColor::fromRgba(kFallbackColor),
        .nodePosition = 0.5,
        .nodeItemOverlap = false,
        .indicatorPosition = 0.5,
        .indicatorTheme = {},
        .connectorTheme = {},
    };
    return fallback;
}

void NodeLineTheme::set(QWidget* widget, const NodeLineThemeData& data) { store(widget, kNodeLineTheme, data); }

// An invalid QVariant removes a dynamic property, so lookups go on to the parents again. All three
// kinds go before the one signal, so listeners never lay out with a half-cleared widget.
void NodeLineTheme::clear(QWidget* widget) {
    if (!widget) return;
    widget->setProperty(kNodeLineTheme, QVariant());
    widget->setProperty(kConnectorTheme, QVariant());
    widget->setProperty(kIndicatorTheme, QVariant());
    Q_EMIT NodeLineThemeNotifier::instance().changed(widget);
}

NodeLineThemeData NodeLineTheme::of(const QWidget* context) {
    return nearest<NodeLineThemeData>(context, kNodeLineTheme).value_or(fallbackTheme());
}

void ConnectorTheme::set(QWidget* widget, const ConnectorThemeData& data) { store(widget, kConnectorTheme, data); }

// Any connector theme above beats the node-line theme, whatever the distance: with a node-line
// theme on the parent and a connector theme on the grandparent, the grandparent's is used.
ConnectorThemeData ConnectorTheme::of(const QWidget* context) {
    if (auto own = nearest<ConnectorThemeData>(context, kConnectorTheme)) return *own;
    return NodeLineTheme::of(context).connectorTheme;
}

void IndicatorTheme::set(QWidget* widget, const IndicatorThemeData& data) { store(widget, kIndicatorTheme, data); }

IndicatorThemeData IndicatorTheme::of(const QWidget* context) {
    if (auto own = nearest<IndicatorThemeData>(context, kIndicatorTheme)) return *own;
    return NodeLineTheme::of(context).indicatorTheme;
}
