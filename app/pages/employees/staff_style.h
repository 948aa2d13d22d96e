#pragma once
// Sizes (design pixels) and colours of the staff page and its form.

#include <QRgb>
#include <array>

namespace StaffStyle {
inline constexpr double kCardRadius = 15;        // r
inline constexpr double kCardPadding = 24;       // w
inline constexpr double kHeaderHeight = 72;      // h
inline constexpr double kTitleSize = 20;
inline constexpr double kAddButtonWidth = 128;   // w
inline constexpr double kAddButtonHeight = 40;   // h
inline constexpr double kAddIconSize = 14;       // w
inline constexpr double kButtonRadius = 6;       // r
inline constexpr double kColumnBarHeight = 40;   // h
inline constexpr double kColumnTitleSize = 14;
inline constexpr double kCellPadding = 20;       // w
inline constexpr double kRowHeight = 56;         // h
inline constexpr double kRowTextSize = 14;
inline constexpr double kLinkGap = 12;           // w
inline constexpr double kLinkDividerHeight = 12; // h
inline constexpr double kPanelWidth = 410;       // w

inline constexpr QRgb kColumnBarColor = 0xFFF5F7FA;
inline constexpr QRgb kLineColor = 0xFFEEEEEE;
inline constexpr QRgb kScrimColor = 0x4D000000;  // black at 30 %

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
inline constexpr double kSaveWidth = 130;        // w
inline constexpr double kSaveHeight = 40;        // h
inline constexpr double kSaveMargin = 20;        // h
inline constexpr double kSaveTextSize = 16;

// Roles the form offers; the chosen text is the role value.
inline constexpr std::array<const char*, 2> kRoles{{"店长", "督导"}};
}
