#pragma once
// Sizes (design pixels) and colours of the staff page and its form; the card,
// the side panel, the save button, the title and the lines are the shared
// page looks.

#include "common/page_looks.h"

#include <QRgb>
#include <array>

namespace StaffStyle {
inline constexpr double kCardPadding = 24;       // w
inline constexpr double kHeaderHeight = 72;      // h
inline constexpr double kAddButtonWidth = 128;   // w
inline constexpr double kAddButtonHeight = 40;   // h
inline constexpr double kAddIconSize = 14;       // w
inline constexpr double kButtonRadius = 6;       // r, the add button
inline constexpr double kColumnBarHeight = 40;   // h
inline constexpr double kColumnTitleSize = 14;
inline constexpr double kCellPadding = 20;       // w
inline constexpr double kRowHeight = 56;         // h
inline constexpr double kRowTextSize = 14;
inline constexpr double kLinkGap = 12;           // w
inline constexpr double kLinkDividerHeight = 12; // h

// Column titles and their width weights; every row uses the same weights.
struct Column {
    const char* title;
    int weight;
};
inline constexpr std::array<Column, 5> kColumns{{
    {"姓名", 364}, {"电话", 481}, {"岗位", 350}, {"录入时间", 505}, {"操作", 120}}};

// The staff form.
inline constexpr double kFormPadding = 20;       // w
inline constexpr double kFormTitleRowHeight = 56; // h
inline constexpr double kBackIconSize = 20;      // w and h
inline constexpr double kFormTitleSize = 16;
inline constexpr double kFormRowGap = 24;        // h
inline constexpr double kLabelWidth = 48;        // w
inline constexpr double kLabelSize = 14;
inline constexpr double kInputHeight = 40;       // h
inline constexpr double kInputRadius = 4;        // r
inline constexpr double kNoteSize = 12;
inline constexpr double kNoteIconSize = 14;      // w
inline constexpr double kRoleIconSize = 16;      // w
inline constexpr double kBoxPadding = 12;        // w
inline constexpr double kMenuOffset = 40;        // h, the role menu below the box's top

// Roles the form offers; the chosen text is the role value.
inline constexpr std::array<const char*, 2> kRoles{{"店长", "督导"}};
}
