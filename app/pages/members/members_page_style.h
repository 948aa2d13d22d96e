#pragma once
// Sizes (design pixels), colours and the table columns of the members page;
// the card, the title size, the lines and the header ground are the shared
// page looks, the table's header, rows and cells the shared table looks.

#include "common/app_colors.h"
#include "common/design_units.h"
#include "common/page_looks.h"

#include <QRgb>
#include <array>

namespace MembersStyle {
inline constexpr design::W kCardPaddingX{30};
inline constexpr design::H kCardPaddingY{30};
inline constexpr design::H kTitleGap{20};  // title to phase row
inline constexpr design::H kPhaseRowHeight{30};
inline constexpr design::H kPhaseRowGap{16};  // phase row to header
inline constexpr design::H kPaginationGap{38};  // rows to page bar

struct Chip {
    design::W paddingX{16};
    design::W gap{12};
    design::R radius{4};
    design::Sp text{14};
    QRgb chosenText = AppColors::kTheme;
    QRgb chosenGround = 0x151D60FC;
    QRgb textColor = AppColors::kMainText;
};
inline constexpr Chip kChip{};

struct AddButton {
    design::W width{120};
    design::W iconSize{14};
    design::R radius{4};
};
inline constexpr AddButton kAddButton{};

// "跟进" | "缴费" in a row's last cell.
struct Links {
    design::W gap{8};
    design::H dividerHeight{12};
};
inline constexpr Links kLinks{};

inline constexpr QRgb kTextColor = AppColors::kMainText;

inline const char* const kAddIcon = "assets/images/icon_add.png";

// The eleven columns; shares of the bar's width (they add up to 1000), the
// same for the header and every row so that both line up.
enum Column {
    kName, kPhone, kGrade, kSupervisor, kIntent, kSource, kActivity, kRecord, kState, kTimePoint, kActions,
};
inline constexpr std::array<int, 11> kShares{{63, 81, 65, 57, 50, 74, 115, 210, 81, 150, 54}};
inline constexpr std::array<const char*, 11> kTitles{
    {"姓名", "电话", "年级", "督导", "意愿", "来源", "最新动态", "跟进记录", "状态", "时间卡点", "操作"}};
}
