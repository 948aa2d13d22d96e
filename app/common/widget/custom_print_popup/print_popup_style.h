#pragma once
// Sizes and colours of the print dialog, in design units.

#include "common/app_colors.h"

#include <QColor>
#include <QSizeF>

namespace print_popup_style {

inline constexpr QSizeF kDialog{894, 693};
inline constexpr double kRadius = 10;
// The parameter column: every row must fit inside its width, the padding
// at both sides included.
inline constexpr double kColumnWidth = 313;
inline constexpr double kColumnPaddingX = 16;   // w
inline constexpr double kColumnPaddingTop = 24; // h
inline constexpr double kRowGap = 24;
inline constexpr double kLabelGap = 8;          // w, between a row's label and its control
inline constexpr double kRowHeight = 30;
inline constexpr double kSelectorMaxWidth = 193;
inline constexpr double kSelectorItemFontSize = 12;
inline constexpr QSizeF kCopiesBox{80, 30};
inline constexpr double kCopiesArrowWidth = 16;
inline constexpr double kCopiesArrowHeight = 10;
inline constexpr double kRadioIcon = 16;
inline constexpr double kRadioGap = 6;
inline constexpr double kRadioSpacing = 16;  // w, between the two choices
inline constexpr QSizeF kButton{110, 40};
inline constexpr double kButtonGap = 20;
inline constexpr double kButtonRadius = 4;
inline constexpr double kBottomPadding = 30;
inline constexpr double kPreviewPadding = 16;
inline constexpr QSizeF kThumb{4, 70};
inline constexpr double kBadge = 23;
inline constexpr double kBadgeRight = 8;
inline constexpr double kBadgeArrow = 12;
inline constexpr double kBadgeArrowGap = 2;
inline constexpr double kSpinner = 32;
inline constexpr double kTitleFontSize = 18;
inline constexpr double kTextFontSize = 14;
inline constexpr double kSmallFontSize = 12;

inline constexpr QRgb kPanel = 0xFFFFFFFF;
inline constexpr QRgb kPreviewBackground = 0xFFF4F4F6;
inline constexpr QRgb kColumnLine = 0xFFF4F4F6;
inline constexpr QRgb kDivider = 0xFFF4F4F6;
inline constexpr QRgb kThumbColor = 0xFFC4C4C4;  // the border grey's value, not a border
inline constexpr QRgb kBadgeColor = 0x45000000;  // black at 27 %
inline constexpr QRgb kFocusBorder = AppColors::kTheme;
inline constexpr QRgb kBorder = AppColors::kFieldBorder;
inline constexpr QRgb kPrintActive = AppColors::kTheme;
inline constexpr QRgb kPrintInactive = 0xFF999999;  // a disabled button, not a text
inline constexpr QRgb kCancelButton = 0xFFF4F4F6;
inline constexpr QRgb kText = AppColors::kMainText;
inline constexpr QRgb kGreyText = AppColors::kSecondaryText;
inline constexpr QRgb kWhite = 0xFFFFFFFF;

}
