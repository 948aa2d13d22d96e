#pragma once
// Sizes and colours of the print page's edition drop-down and its menu.

#include "common/app_colors.h"
#include "common/design_units.h"

#include <QRgb>

namespace PrintSelectStyle {
inline constexpr design::H kHeight{40};
inline constexpr design::W kArrowSide{16};  // drawn square
inline constexpr design::W kArrowGap{3};
inline constexpr design::Sp kFont{14};
inline constexpr design::H kMaxMenuHeight{319};
inline constexpr design::H kOptionHeight{40};
inline constexpr design::W kOptionPaddingX{12};
inline constexpr QRgb kOpenColor = AppColors::kTheme;
inline constexpr QRgb kClosedText = AppColors::kMainText;
inline constexpr QRgb kClosedArrow = AppColors::kSecondaryText;
}
