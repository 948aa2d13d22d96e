#pragma once
// A named text look: colour, font (family, weight, scaled pixel size) and
// an optional line height factor. A strut fixes the height of every line
// of a text to one box, whatever glyphs the line holds.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <optional>

class QWidget;

struct TextStyle {
    QColor color;
    QFont font;
    double fontSize = 0;            // logical pixels, already scaled
    std::optional<double> height;   // line height as a factor of fontSize

    // Height of one line: fontSize x height when set, else the font's own.
    double lineHeight() const {
        return height ? fontSize * *height : QFontMetricsF(font).height();
    }
    // Sets the font and the text colours of a label or field.
    void applyTo(QWidget* widget) const;
};

struct StrutStyle {
    double fontSize = 0;            // logical pixels, already scaled
    double height = 1.0;
    bool forceStrutHeight = true;

    double lineHeight() const { return fontSize * height; }
};
