#pragma once
// Sizes and colours of the staff page and its form; the card, the side panel
// and its form, the save button, the title and the lines are the shared page
// looks.

#include "common/design_units.h"
#include "common/page_looks.h"

#include <array>

namespace StaffStyle {
inline constexpr design::W kCardPadding{24};
inline constexpr design::H kHeaderHeight{72};
inline constexpr design::Sp kTextSize{14};  // column titles, rows and the add button
inline constexpr design::W kCellPadding{20};
inline constexpr design::H kColumnBarHeight{40};
inline constexpr design::H kRowHeight{56};
inline constexpr design::W kLinkGap{12};
inline constexpr design::H kLinkDividerHeight{12};

// "新增员工" at the header's right end.
struct AddButtonLook {
    design::W width{128};
    design::H height{40};
    design::W icon{14};
    design::R radius{6};
};
inline constexpr AddButtonLook kAddButton{};

// Column titles and their width weights; every row uses the same weights.
struct Column {
    const char* title;
    int weight;
};
inline constexpr std::array<Column, 5> kColumns{{
    {"姓名", 364}, {"电话", 481}, {"岗位", 350}, {"录入时间", 505}, {"操作", 120}}};

// The staff form.
inline constexpr design::W kLabelWidth{48};
inline constexpr design::W kBoxPadding{12};  // inside the inputs and after the back arrow
inline constexpr design::H kRowGap{24};
inline constexpr design::W kNoteIcon{14};
inline constexpr design::W kRoleIcon{16};
inline constexpr design::H kMenuOffset{40};  // the role menu below the box's top

// Roles the form offers; the chosen text is the role value.
inline constexpr std::array<const char*, 2> kRoles{{"店长", "督导"}};
}
