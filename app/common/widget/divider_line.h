#pragma once
// The two divider lines. Both are 1 h thick (the height factor, also for
// the vertical one), with a margin around them. Lengths are logical pixels;
// without one the line takes the space it is given.

#include "common/design_units.h"
#include <QColor>
#include <QMargins>
#include <QWidget>
#include <optional>

class LineHorizontal : public QWidget {
    Q_OBJECT
public:
    static constexpr design::H kThickness{1};
    static constexpr QRgb kDefaultColor = 0xFFDEDEDE;

    struct Args {
        QColor color = QColor::fromRgba(kDefaultColor);
        QMargins margin;
        std::optional<double> width;
    };
    LineHorizontal() : LineHorizontal(Args()) {}
    explicit LineHorizontal(Args args, QWidget* parent = nullptr);
    QRect lineRect() const;
    QColor color() const { return _args.color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void relayout();
    Args _args;
};

class LineVertical : public QWidget {
    Q_OBJECT
public:
    static constexpr design::H kThickness{1};

    struct Args {
        QColor color;
        QMargins margin;
        std::optional<double> height;
    };
    explicit LineVertical(Args args, QWidget* parent = nullptr);
    QRect lineRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void relayout();
    Args _args;
};
