#pragma once
// Sizes (design pixels), colours and the table columns of the members page;
// the card, the title size, the lines and the header ground are the shared
// page looks.

#include "common/app_colors.h"
#include "common/page_looks.h"

#include <QRgb>
#include <array>

namespace MembersStyle {
inline constexpr double kCardPadding = 30;        // w on the sides, h above and below
inline constexpr double kTitleGap = 20;           // h, title to phase row
inline constexpr double kPhaseRowHeight = 30;     // h
inline constexpr double kPhaseRowGap = 16;        // h, phase row to header
inline constexpr double kChipPaddingX = 16;       // w
inline constexpr double kChipGap = 12;            // w
inline constexpr double kChipRadius = 4;          // r
inline constexpr double kChipTextSize = 14;       // sp
inline constexpr double kAddButtonWidth = 120;    // w
inline constexpr double kAddIconSize = 14;        // w
inline constexpr double kButtonRadius = 4;        // r
inline constexpr double kHeaderHeight = 40;       // h
inline constexpr double kHeaderTextSize = 14;     // sp, medium
inline constexpr double kCellPaddingX = 10;       // w
inline constexpr double kOrderIconSize = 16;      // w
inline constexpr double kOrderIconGap = 3;        // w
inline constexpr double kRowHeight = 56;          // h
inline constexpr double kRowTextSize = 14;        // sp
inline constexpr double kLinkGap = 8;             // w
inline constexpr double kLinkDividerHeight = 12;  // h
inline constexpr double kPaginationGap = 38;      // h, rows to page bar

inline constexpr QRgb kChosenChipText = AppColors::kTheme;
inline constexpr QRgb kChosenChipBackground = 0x151D60FC;
inline constexpr QRgb kChipText = 0xFF222222;
inline constexpr QRgb kTextColor = 0xFF222222;

inline const char* const kAddIcon = "assets/images/icon_add.png";
inline const char* const kOrderIcon = "assets/images/icon_filter_order_down.png";

// The eleven columns; shares of the bar's width (they add up to 1000), the
// same for the header and every row so that both line up.
enum Column {
    kName, kPhone, kGrade, kSupervisor, kIntent, kSource, kActivity, kRecord, kState, kTimePoint, kActions,
};
inline constexpr int kShareTotal = 1000;
inline constexpr std::array<int, 11> kShares{{63, 81, 65, 57, 50, 74, 115, 210, 81, 150, 54}};
inline constexpr std::array<const char*, 11> kTitles{
    {"姓名", "电话", "年级", "督导", "意愿", "来源", "最新动态", "跟进记录", "状态", "时间卡点", "操作"}};
}
