#pragma once
// Sizes (design pixels), colours and the table columns of the
// arrange-course page.

#include "common/app_colors.h"

#include <QRgb>
#include <array>

namespace ArrangeCourseStyle {
inline constexpr double kCardRadius = 15;          // r
inline constexpr double kCardPadding = 30;         // w on the sides, h above and below
inline constexpr double kTitleSize = 20;           // sp, bold
inline constexpr double kTitleGap = 20;            // h, title to filter row
inline constexpr double kFilterGap = 12;           // w, between two title filters
inline constexpr double kFilterRowGap = 16;        // h, filter row to header
inline constexpr double kHeaderHeight = 40;        // h
inline constexpr double kHeaderTextSize = 14;      // sp, medium
inline constexpr double kCellPaddingX = 10;        // w
inline constexpr double kOrderIconSize = 16;       // w
inline constexpr double kOrderIconGap = 3;         // w
inline constexpr double kRowHeight = 56;           // h
inline constexpr double kRowTextSize = 14;         // sp
inline constexpr double kBadgeGap = 6;             // w, course name to its trial tag
inline constexpr double kBottomGap = 20;           // h, rows to bottom bar
inline constexpr double kBottomHeight = 40;        // h
inline constexpr double kBatchButtonWidth = 140;   // w
inline constexpr double kBatchButtonHeight = 36;   // h
inline constexpr double kBatchButtonGap = 20;      // w, count to button
inline constexpr double kButtonRadius = 4;         // r
inline constexpr double kButtonTextSize = 14;      // sp

inline constexpr QRgb kCardColor = 0xFFFFFFFF;
inline constexpr QRgb kHeaderBackground = 0xFFF5F7FA;
inline constexpr QRgb kLineColor = 0xFFEEEEEE;
inline constexpr QRgb kTextColor = 0xFF222222;
inline constexpr QRgb kHintColor = 0xFF999999;
inline constexpr QRgb kToScheduleColor = 0xFFFF3657;
inline constexpr QRgb kBatchOn = AppColors::kTheme;
inline constexpr QRgb kBatchOnText = 0xFFFFFFFF;
inline constexpr QRgb kBatchOff = 0xFFF2F2F2;
inline constexpr QRgb kBatchOffText = 0xFF222222;

inline const char* const kOrderIcon = "assets/images/icon_filter_order_down.png";

// The eleven columns; shares of the row's width (they add up to 1000), the
// same for the header and every row. The staff and state columns are the
// anchors of their header filters (6.5 % and 5.7 %).
enum Column {
    kCheck, kMember, kCourse, kStaff, kState, kBegin, kEnd, kScheduled, kSigned, kPayTime, kAction,
};
inline constexpr int kColumnCount = 11;
inline constexpr int kShareTotal = 1000;
inline constexpr std::array<int, kColumnCount> kShares{{40, 80, 170, 65, 57, 95, 95, 75, 75, 160, 88}};
inline constexpr std::array<const char*, kColumnCount> kTitles{
    {"", "会员", "课程", "督导", "状态", "开始时间", "结束时间", "排课次数", "签到次数", "报课时间", "操作"}};
}
