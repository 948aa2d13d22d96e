#pragma once
// A small rounded label of a member: an optional icon and a text on a
// tinted background, with the padding and the caller's margin around the box.
// Sizes are design pixels: horizontal ones scaled with w, vertical with h.

#include "common/text_style.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

// Room around a tag, in design pixels (left and right with w, top and bottom with h).
struct TagMargin {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

class MemberTag : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QString text;
        std::function<TextStyle()> style;   // read on every layout, so it follows resizes
        std::function<StrutStyle()> strut;  // fixes the text's line height when set
        QColor background = Qt::transparent;
        QString icon;                       // asset path, or empty
        double iconSide = 0;                // w
        double radius = 0;                  // r
        double paddingX = 0;                // w
        double paddingY = 0;                // h
        TagMargin margin;
    };

    explicit MemberTag(Look look, QWidget* parent = nullptr);

    QString text() const { return _look.text; }
    QString icon() const { return _look.icon; }
    QColor background() const { return _look.background; }
    QColor textColor() const;
    // The tinted box inside the margin.
    QRect boxRect() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void relayout();
    QMargins margin() const;
    QSize boxSize() const;
    double textLineHeight() const;

    Look _look;
};
