#pragma once
// Fixed gaps in box layouts for views that set their sizes again when the
// screen units change: the view keeps the gap it adds, sets its length in
// its applySizes() and then invalidates the layouts that hold gaps.

#include "common/design_units.h"

#include <QBoxLayout>
#include <QSpacerItem>

inline QSpacerItem* addGap(QBoxLayout* layout) {
    auto* gap = new QSpacerItem(0, 0);
    layout->addItem(gap);
    return gap;
}
inline void setGap(QSpacerItem* gap, design::H height) {
    gap->changeSize(0, height.px(), QSizePolicy::Minimum, QSizePolicy::Fixed);
}
inline void setGap(QSpacerItem* gap, design::W width) {
    gap->changeSize(width.px(), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
}
