#pragma once
// Sizes and colours of the print dialog, in design units.

#include "common/app_colors.h"
#include "common/design_units.h"

#include <QRgb>

namespace print_popup_style {

struct DialogLook {
    design::W width{894};
    design::H height{693};
    design::R radius{10};
    QRgb fill = 0xFFFFFFFF;
};
inline constexpr DialogLook kDialog{};

// The parameter column: every row must fit inside its width, the padding
// at both sides included.
struct ColumnLook {
    design::W width{313};
    design::W paddingX{16};
    design::H paddingTop{24};
    design::H paddingBottom{30};
    design::H rowGap{24};
    design::W labelGap{8};  // between a row's label and its control
    design::H rowHeight{30};
    QRgb line = 0xFFF4F4F6;  // along the column's left edge
    QRgb divider = 0xFFF4F4F6;  // under the title
};
inline constexpr ColumnLook kColumn{};

// The printer selector.
struct SelectorLook {
    design::W maxWidth{193};
    design::Sp itemFont{12};
};
inline constexpr SelectorLook kSelector{};

// The copies box: the number, then the two arrows stacked at its right.
struct CopiesLook {
    design::W width{80};
    design::H height{30};
    design::W paddingLeft{8};
    design::W paddingRight{6};
    design::W gap{4};  // between the number and the arrows
    design::W arrowWidth{16};
    design::H arrowHeight{10};
    design::H arrowGap{2};
};
inline constexpr CopiesLook kCopies{};

// A radio choice: the icon, then its label.
struct RadioLook {
    design::R icon{16};
    design::W gap{6};
    design::W spacing{16};  // between the two choices
};
inline constexpr RadioLook kRadio{};

// "取消" and "打印" at the column's foot; the radius also rounds the copies box.
struct ButtonLook {
    design::W width{110};
    design::H height{40};
    design::W gap{20};
    design::R radius{4};
    QRgb active = AppColors::kTheme;
    QRgb inactive = 0xFF999999;  // a disabled button, not a text
    QRgb cancel = 0xFFF4F4F6;
};
inline constexpr ButtonLook kButton{};

// The preview beside the column: the pages, the scroll thumb and the page
// badge with its arrow.
struct PreviewLook {
    design::W padding{16};  // on all four sides
    QRgb ground = 0xFFF4F4F6;
    design::W thumbWidth{4};
    design::H thumbHeight{70};
    QRgb thumb = 0xFFC4C4C4;  // the border grey's value, not a border
    design::R badge{23};
    design::W badgeRight{8};
    QRgb badgeColor = 0x45000000;  // black at 27 %
    design::R badgeArrow{12};
    design::W badgeArrowGap{2};
    design::W spinner{32};
    design::R spinnerPen{3};
};
inline constexpr PreviewLook kPreview{};

inline constexpr design::Sp kTitleFontSize{18};
inline constexpr design::Sp kTextFontSize{14};
inline constexpr design::Sp kSmallFontSize{12};

inline constexpr QRgb kFocusBorder = AppColors::kTheme;
inline constexpr QRgb kBorder = AppColors::kFieldBorder;
inline constexpr QRgb kText = AppColors::kMainText;
inline constexpr QRgb kGreyText = AppColors::kSecondaryText;
inline constexpr QRgb kWhite = 0xFFFFFFFF;

}
