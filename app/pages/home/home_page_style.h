#pragma once
// Sizes of the home window's frame in design pixels (1920 x 1080), scaled
// with su::w/h/sp/r where they are applied, and its colours.

#include "common/app_colors.h"

#include <QColor>

namespace HomeStyle {
inline constexpr QRgb kBackground = 0xFFEDEEF5;

// Navigation rail (w for widths, h for heights).
inline constexpr double kRailWidth = 90;
inline constexpr double kLogoWidth = 58, kLogoHeight = 44;  // both w
inline constexpr double kLogoTop = 16;                      // h
inline constexpr double kLogoToItems = 30;                  // h
inline constexpr double kItemWidth = 70, kItemHeight = 55;
inline constexpr double kItemRadius = 10;                   // r
inline constexpr double kItemGap = 10;                      // h
inline constexpr double kItemIcon = 27;                     // w x h
inline constexpr double kItemFont = 14;                     // sp
inline constexpr QRgb kItemSelectedFill = 0xFFFFFFFF;
inline constexpr QRgb kItemSelectedText = AppColors::kTheme;
inline constexpr QRgb kItemText = 0xFF8F959E;

// Page area: room kept free at its right (w) and bottom (h).
inline constexpr double kPageRightGap = 10;
inline constexpr double kPageBottomGap = 10;

// Top bar.
inline constexpr double kTopBarHeight = 60;                 // h
inline constexpr double kLeadSpace = 30;                    // w
inline constexpr double kBadgeSize = 36;                    // w x h
inline constexpr double kBadgeFont = 12;                    // sp
inline constexpr double kStoreSelectorWidth = 139;          // w
inline constexpr double kBannerToPrint = 80;                // w
inline constexpr double kPrintBoxWidth = 115, kPrintBoxHeight = 40;
inline constexpr double kPrintButtonWidth = 105, kPrintButtonHeight = 30;
inline constexpr double kPrintButtonTop = 4;                // h
inline constexpr double kPrintButtonRight = 10;             // w
inline constexpr double kPrintButtonRadius = 4;             // r
inline constexpr double kPrintIcon = 20;                    // w x w
inline constexpr double kPrintIconGap = 4;                  // w
inline constexpr double kPrintFont = 14;                    // sp
inline constexpr double kCountSize = 20;                    // w x h
inline constexpr double kCountFont = 10;                    // sp
inline constexpr QRgb kCountFill = 0xFFFF3657;  // a count badge, not an error
inline constexpr double kPrintToWindowButtons = 44;         // w
inline constexpr double kMinimiseWidth = 45, kMinimiseHeight = 60;
inline constexpr double kCloseSize = 45;                    // w x w
inline constexpr double kWindowIcon = 16;                   // w, the drawing inside each box

// Member search box laid over the top bar.
inline constexpr double kSearchTop = 8;                     // h
inline constexpr double kSearchWidthShare = 0.13;           // of the window width
}
