#pragma once
// Sizes (design pixels), colours and texts of the print-request list.

#include "common/app_colors.h"

#include <QString>

namespace PrintListStyle {
inline constexpr double kWidth = 410;           // w
inline constexpr double kRadius = 15;           // r
inline constexpr double kPaddingX = 20;         // w
inline constexpr double kTitleHeight = 60;      // h
inline constexpr double kBackSide = 20;         // w and h
inline constexpr double kBackGap = 10;          // w, between the arrow and the title
inline constexpr double kTitleFont = 16;        // sp, bold
inline constexpr double kHeaderHeight = 48;     // h, a member header
inline constexpr double kRowHeight = 64;        // h, a request row
inline constexpr double kRowIndent = 30;        // w, a request's checkbox under its member's name
inline constexpr double kCheckSide = 18;        // w and h
inline constexpr double kCheckGap = 10;         // w
inline constexpr double kMemberFont = 15;       // sp, medium
inline constexpr double kNameFont = 14;         // sp
inline constexpr double kDetailFont = 12;       // sp
inline constexpr double kTextGap = 4;           // h, between the name and its detail line
inline constexpr double kBottomHeight = 80;     // h
inline constexpr double kButtonWidth = 100;     // w
inline constexpr double kButtonHeight = 40;     // h
inline constexpr double kButtonRadius = 6;      // r
inline constexpr double kButtonGap = 16;        // w
inline constexpr double kButtonFont = 16;       // sp
inline constexpr double kToggleFont = 14;       // sp
inline constexpr QRgb kDivider = 0xFFEEEEEE;
inline constexpr QRgb kDeleteRed = AppColors::kError;

inline const QString kTitle = QStringLiteral("打印请求");
inline const QString kSelectAll = QStringLiteral("全选");
inline const QString kCancelAll = QStringLiteral("取消全选");
inline const QString kDelete = QStringLiteral("删除");
inline const QString kPrint = QStringLiteral("打印");
inline const QString kTicked = QStringLiteral("assets/images/textbook_selected.png");
inline const QString kUnticked = QStringLiteral("assets/images/textbook_unselected.png");
}
