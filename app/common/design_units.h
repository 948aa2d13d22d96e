#pragma once
// Lengths in design pixels (of the 1920 x 1080 window) that carry the axis
// they scale on, so a width cannot be scaled as a height by mistake. The
// axes are those of ScreenUtil: W and Sp the width factor, H the height
// factor, R the smaller of the two.

#include "common/screen_util.h"

namespace design {

enum class Axis { w, h, r, sp };

template <Axis A>
struct Length {
    double value = 0;

    // Logical pixels at the current screen units.
    double scaled() const {
        switch (A) {
        case Axis::w: return su::w(value);
        case Axis::h: return su::h(value);
        case Axis::r: return su::r(value);
        case Axis::sp: return su::sp(value);
        }
        return value;
    }
    // Rounded to whole logical pixels, for widget geometry.
    int px() const { return qRound(scaled()); }

    constexpr Length operator+(Length other) const { return {value + other.value}; }
    constexpr Length operator-(Length other) const { return {value - other.value}; }
    constexpr Length operator*(double factor) const { return {value * factor}; }
    constexpr bool operator==(const Length&) const = default;
};

using W = Length<Axis::w>;
using H = Length<Axis::h>;
using R = Length<Axis::r>;
using Sp = Length<Axis::sp>;

}
