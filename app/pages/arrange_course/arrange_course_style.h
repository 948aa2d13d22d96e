#pragma once
// Sizes (design pixels), colours and the table columns of the
// arrange-course page; the card, the title size, the lines and the header
// ground are the shared page looks, the table's header, rows and cells the
// shared table looks.

#include "common/app_colors.h"
#include "common/design_units.h"
#include "common/page_looks.h"

#include <QRgb>
#include <array>

namespace ArrangeCourseStyle {
inline constexpr design::W kCardPaddingX{30};
inline constexpr design::H kCardPaddingY{30};
inline constexpr design::H kTitleGap{20};      // title to filter row
inline constexpr design::W kFilterGap{12};     // between two title filters
inline constexpr design::H kFilterRowGap{16};  // filter row to header
inline constexpr design::W kBadgeGap{6};       // course name to its trial tag
inline constexpr design::H kBottomGap{20};     // rows to bottom bar
inline constexpr design::H kBottomHeight{40};

// The batch button of the bottom bar, on while the ticked rows allow it.
struct BatchButton {
    design::W width{140};
    design::H height{36};
    design::W gap{20};  // count to button
    design::R radius{4};
    design::Sp text{14};
    QRgb on = AppColors::kTheme;
    QRgb onText = 0xFFFFFFFF;
    QRgb off = 0xFFF2F2F2;
    QRgb offText = AppColors::kMainText;
};
inline constexpr BatchButton kBatchButton{};

inline constexpr QRgb kTextColor = AppColors::kMainText;
inline constexpr QRgb kHintColor = 0xFF999999;
inline constexpr QRgb kToScheduleColor = 0xFFFF3657;

// The eleven columns; shares of the row's width (they add up to 1000), the
// same for the header and every row. The staff and state columns are the
// anchors of their header filters (6.5 % and 5.7 %).
enum Column {
    kCheck, kMember, kCourse, kStaff, kState, kBegin, kEnd, kScheduled, kSigned, kPayTime, kAction,
};
inline constexpr int kColumnCount = 11;
inline constexpr std::array<int, kColumnCount> kShares{{40, 80, 170, 65, 57, 95, 95, 75, 75, 160, 88}};
inline constexpr std::array<const char*, kColumnCount> kTitles{
    {"", "会员", "课程", "督导", "状态", "开始时间", "结束时间", "排课次数", "签到次数", "报课时间", "操作"}};
}
