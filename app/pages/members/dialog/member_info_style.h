#pragma once
// Sizes, colours and texts of the member information panel, in design
// pixels: widths scaled with w, heights with h, text sizes with sp, radii with r.

#include "common/app_colors.h"

#include <QColor>
#include <QString>

namespace MemberInfoStyle {
inline constexpr double kPanelWidth = 1270;     // w
inline constexpr double kPaddingX = 20;         // w, left and right of head and facts
inline constexpr double kHeadTop = 20;          // h, above the head row
inline constexpr double kNameSize = 24;         // sp, bold
inline constexpr double kTagGap = 10;           // w, before each tag
inline constexpr double kActionGap = 20;        // w, between "修改信息" and "报课"
inline constexpr double kApplyWidth = 100;      // w
inline constexpr double kApplyHeight = 30;      // h
inline constexpr double kFactsTop = 16;         // h, above the facts line
inline constexpr double kFactSize = 14;         // sp, regular
inline constexpr double kFactGap = 20;          // w, between two facts
inline constexpr double kTabBarTop = 36;        // h, between the facts and the tab bar
inline constexpr double kTabBarMarginX = 20;    // w
inline constexpr double kTabTitleSize = 14;     // sp
inline constexpr double kTabTitlePaddingX = 22; // w, each side of a title
inline constexpr double kTabTitleBelow = 8;     // h, between a title and the tab bar's bottom
inline constexpr double kTabIndicatorHeight = 2; // h
inline constexpr QRgb kTabSelected = AppColors::kTheme;
inline constexpr QRgb kTabUnselected = AppColors::kMainText;

inline const QString kNoName = QStringLiteral("会员信息");
inline const QString kMissing = QStringLiteral("-");
inline const QString kEditText = QStringLiteral("修改信息");
inline const QString kApplyText = QStringLiteral("报课");
}
