#pragma once
// Sizes, colours and texts of the member information panel, in design
// pixels. Its corners take the shared side panel look.

#include "common/app_colors.h"
#include "common/design_units.h"

#include <QString>

namespace MemberInfoStyle {
inline constexpr design::W kPanelWidth{1270};
inline constexpr design::W kPaddingX{20};       // left and right of head and facts
inline constexpr design::H kHeadTop{20};        // above the head row
inline constexpr design::W kTagGap{10};         // before each tag
inline constexpr design::W kActionGap{20};      // between "修改信息" and "报课"
inline constexpr design::W kApplyWidth{100};
inline constexpr design::H kApplyHeight{30};
inline constexpr design::H kFactsTop{16};       // above the facts line
inline constexpr design::Sp kFactSize{14};      // regular
inline constexpr design::W kFactGap{20};        // between two facts
inline constexpr design::H kTabBarTop{36};      // between the facts and the tab bar
inline constexpr design::W kTabBarMarginX{20};

// The titles of the tab bar and the line under the shown one.
struct TabLook {
    design::Sp titleSize{14};
    design::W titlePaddingX{22};  // each side of a title
    design::H titleBelow{8};      // between a title and the bar's bottom
    design::H indicatorHeight{2};
    QRgb selected = AppColors::kTheme;
    QRgb unselected = AppColors::kMainText;
};
inline constexpr TabLook kTab{};

inline const QString kNoName = QStringLiteral("会员信息");
inline const QString kMissing = QStringLiteral("-");
inline const QString kEditText = QStringLiteral("修改信息");
inline const QString kApplyText = QStringLiteral("报课");
}
