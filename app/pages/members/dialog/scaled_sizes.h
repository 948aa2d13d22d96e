#pragma once
// The sizes a view sets from the screen units, each kept with the code that
// sets it, so that the view's applySizes() can set them all again when the
// units change. Only parts that live as long as the view are recorded.

#include "common/design_units.h"

#include <QBoxLayout>
#include <QSpacerItem>
#include <functional>
#include <vector>

class ScaledSizes {
public:
    // Records `set`; it first runs with the next apply().
    void add(std::function<void()> set) { _setters.push_back(std::move(set)); }
    void apply() const {
        for (const auto& set : _setters) set();
    }

    // A fixed gap of that height in a column.
    void addGap(QBoxLayout* column, design::H height) {
        auto* gap = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        column->addItem(gap);
        add([column, gap, height] {
            gap->changeSize(0, height.px(), QSizePolicy::Minimum, QSizePolicy::Fixed);
            column->invalidate();
        });
    }
    // A fixed gap of that width in a row.
    void addGap(QBoxLayout* row, design::W width) {
        auto* gap = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        row->addItem(gap);
        add([row, gap, width] {
            gap->changeSize(width.px(), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
            row->invalidate();
        });
    }

private:
    std::vector<std::function<void()>> _setters;
};
