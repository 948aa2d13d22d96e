#pragma once
// Painting the white page card (PageLooks::kCard) over a widget's rectangle.

class QWidget;

void paintPageCard(QWidget* widget);

// A blank white page, for a menu entry or a tab that has none.
QWidget* emptyPage();
