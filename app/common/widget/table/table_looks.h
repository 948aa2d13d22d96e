#pragma once
// The looks the members and arrange-course tables share: the header bar,
// the rows, the cells' padding and the order toggle of a header cell.

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/design_units.h"
#include "common/style_res.h"

#include <QRgb>

namespace TableLooks {

// A text look in design units, made at the current screen units.
struct TextLook {
    QRgb color = AppColors::kMainText;
    design::Sp size{14};
    bool medium = false;  // else regular

    TextStyle style() const { return StyleRes::make(color, size.value, medium ? AppFonts::kMedium : AppFonts::kRegular); }
};

struct Header {
    design::H height{40};
    TextLook text{.medium = true};
};
inline constexpr Header kHeader{};

struct Row {
    design::H height{56};
    TextLook text{};
};
inline constexpr Row kRow{};

inline constexpr design::W kCellPaddingX{10};

// The arrow after a header title that flips the order.
struct OrderToggle {
    design::W iconSize{16};  // square
    design::W iconGap{3};
};
inline constexpr OrderToggle kOrderToggle{};
inline const char* const kOrderIcon = "assets/images/icon_filter_order_down.png";

}
