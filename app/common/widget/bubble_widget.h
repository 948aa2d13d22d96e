#pragma once
// The body of the bubble tooltip: a dark rounded box with one row per
// comma-separated part of its text, each row a label and a value, and a small
// downward arrow under the box's left part.

#include "common/design_units.h"
#include <QList>
#include <QSizeF>
#include <QString>
#include <QWidget>

class QPainter;
class QLabel;
class QVBoxLayout;

// Where the arrow sits along the bubble's lower edge.
struct ArrowPosition {
    enum class Align { left };
    double distance = 0;
    Align align = Align::left;
    static ArrowPosition left(double distance) { return {distance, Align::left}; }
};

// The downward arrow: a triangle filled from the top edge to the bottom middle.
class TrianglePainter {
public:
    static constexpr QRgb kColor = 0xFF424242;
    static QPolygonF triangle(QSizeF size);
    void paint(QPainter& painter, QSizeF size) const;
};

struct BubbleRow {
    QString label;
    QString value;
    bool operator==(const BubbleRow&) const = default;
};

class BubbleWidget : public QWidget {
    Q_OBJECT
public:
    // Design sizes: w for widths, h for heights, r for the radius, sp for text.
    static constexpr design::W kMaxWidth{627};
    static constexpr design::R kRadius{4};
    static constexpr design::W kPaddingX{15};
    static constexpr design::H kPaddingY{6};
    static constexpr design::Sp kFontSize{13};
    static constexpr design::W kArrowLeft{47};
    static constexpr design::W kArrowWidth{8};
    static constexpr design::H kArrowHeight{5};
    static constexpr QRgb kBackground = 0xFF424242;
    static constexpr QRgb kTextColor = 0xFFFFFFFF;

    // Rows of `text`: split at ","; a part holding "：" shows the text before
    // its first "：" with that "：" as label and the text after its last "："
    // as value; a part without one is a blank row.
    static QList<BubbleRow> splitRows(const QString& text);

    explicit BubbleWidget(const QString& text, QWidget* parent = nullptr);

    QString text() const { return _text; }
    ArrowPosition arrowPosition() const { return ArrowPosition::left(kArrowLeft.value); }
    // The box without the arrow, in this widget's coordinates.
    QRect boxRect() const;
    // The arrow's box, in this widget's coordinates.
    QRect arrowRect() const;
    // The label and value of each row, for the rows' texts on screen.
    QList<QPair<QLabel*, QLabel*>> rowLabels() const { return _rows; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applySizes();

    QString _text;
    QVBoxLayout* _column = nullptr;
    QList<QPair<QLabel*, QLabel*>> _rows;
};
