/*
 * Puts a style's font and colour on a widget through three palette roles; the line height is left
 * to the caller.
 */
#include "common/text_style.h"

#include <QPalette>
#include <QWidget>

void TextStyle::applyTo(QWidget* widget) const {
    widget->setFont(font);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}
