#pragma once
// Sizes (design pixels, 1920 x 1080) and colours of the home window's
// frame: the navigation rail, the page area's margins, the top bar with its
// print-request button and window buttons, and the search box over it.

#include "common/app_colors.h"
#include "common/design_units.h"

#include <QRgb>

namespace HomeStyle {
inline constexpr QRgb kBackground = 0xFFEDEEF5;

// Navigation rail.
struct Rail {
    design::W width{90};
    design::W logoWidth{58};
    design::W logoHeight{44};
    design::H logoTop{16};
    design::H logoToItems{30};
    design::H itemGap{10};
};
inline constexpr Rail kRail{};

// One item of the rail.
struct RailItem {
    design::W width{70};
    design::H height{55};
    design::R radius{10};
    design::W iconWidth{27};
    design::H iconHeight{27};
    design::Sp font{14};
    QRgb selectedFill = 0xFFFFFFFF;
    QRgb selectedText = AppColors::kTheme;
    QRgb text = 0xFF8F959E;
};
inline constexpr RailItem kRailItem{};

// Page area: room kept free at its right and bottom.
inline constexpr design::W kPageRightGap{10};
inline constexpr design::H kPageBottomGap{10};

// Top bar.
struct TopBar {
    design::H height{60};
    design::W leadSpace{30};
    design::W badgeWidth{36};
    design::H badgeHeight{36};
    design::Sp badgeFont{12};
    design::W storeSelectorWidth{139};
    design::W bannerToPrint{80};
    design::W printToWindowButtons{44};
    design::W minimiseWidth{45};
    design::H minimiseHeight{60};
    design::W closeSize{45};   // both sides
    design::W windowIcon{16};  // the drawing inside each box, both sides
};
inline constexpr TopBar kTopBar{};

// The print-request button of the top bar and its count.
struct PrintEntry {
    design::W boxWidth{115};
    design::H boxHeight{40};
    design::W buttonWidth{105};
    design::H buttonHeight{30};
    design::H buttonTop{4};
    design::W buttonRight{10};
    design::R buttonRadius{4};
    design::W icon{20};  // both sides
    design::W iconGap{4};
    design::Sp font{14};
    design::W countWidth{20};
    design::H countHeight{20};
    design::Sp countFont{10};
    QRgb countFill = 0xFFFF3657;  // a count badge, not an error
};
inline constexpr PrintEntry kPrintEntry{};

// The exit confirmation. Its button width scales with the height factor and
// its button height with the width factor; the close icon, the question
// row, the insets and the radii are plain logical pixels.
struct ExitDialog {
    design::W width{750};
    design::H height{200};
    design::H topSpace{60};  // empty room above the panel
    design::H buttonWidth{100};
    design::W buttonHeight{30};
    design::Sp buttonFont{14};
    int radius = 15;
    int closeSize = 24;
    int closeTop = 20;
    int closeRight = 27;
    int titleLeft = 35;
    int titleTop = 30;
    int iconSize = 15;
    int iconGap = 8;
    int titleFont = 16;
    int buttonGap = 20;
    int buttonMargin = 20;
    int buttonRadius = 4;
    QRgb cancelFill = 0xFFF4F4F6;
};
inline constexpr ExitDialog kExitDialog{};

// The update banner of the top bar. Its progress track is the update
// dialog's.
struct UpdateBannerLook {
    design::W width{301};
    design::H height{36};
    design::R radius{6};
    design::W left{10};
    design::W icon{22};  // both sides
    design::W gap{10};
    design::Sp textFont{14};
    design::W arrowWidth{16};
    design::W arrowHeight{28};
    design::W buttonWidth{88};
    design::W buttonHeight{24};
    double buttonRadius = 6;  // scaled by the button
    design::Sp buttonFont{12};
    QRgb fill = AppColors::withAlpha(AppColors::kTheme, 0x4D);
    QRgb buttonBusy = 0x33000000;
};
inline constexpr UpdateBannerLook kUpdateBanner{};

// Member search box laid over the top bar.
inline constexpr design::H kSearchTop{8};
inline constexpr double kSearchWidthShare = 0.13;  // of the window's width, as the search field's
}
