#pragma once
// Painting the white page card (PageLooks::kCard) over a widget's rectangle.

class QWidget;

void paintPageCard(QWidget* widget);
