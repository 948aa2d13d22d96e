#pragma once
// Sizes, colours and texts of the scheduling dialogs, in design pixels:
// widths scaled with w, heights with h, text sizes with sp, radii with r.

#include "common/app_colors.h"

#include <QString>

namespace ScheduleClassesStyle {
inline constexpr double kPanelWidth = 670;      // w
inline constexpr double kPaddingX = 20;         // w, left and right of every line
inline constexpr double kTitleRoom = kPanelWidth - 80;  // w, the title beside the back arrow
inline constexpr int kOpenRetryMs = 50;         // a drop-down still open is redrawn once it closed
inline constexpr double kLineTop = 16;          // h, above each course, version and term line
inline constexpr double kTextSize = 14;         // sp
inline constexpr double kSelectMaxWidth = 250;  // w, the version and term drop-downs
inline constexpr double kTrialGap = 6;          // w, before the trial badge
inline constexpr double kTrialPaddingX = 4;     // w
inline constexpr double kTrialPaddingY = 1;     // h
inline constexpr double kTrialRadius = 3;       // r
inline constexpr QRgb kTrialBackground = 0x15FF6900;
inline constexpr double kLessonsTop = 16;       // h, above "上课时间："
inline constexpr double kRowGap = 12;           // h, between lesson lines
inline constexpr double kDateWidth = 165;       // w
inline constexpr double kTimeWidth = 100;       // w
inline constexpr double kFieldGap = 10;         // w, between the fields of a line
inline constexpr double kDashWidth = 10;        // w
inline constexpr double kDeleteWidth = 48;      // w
inline constexpr double kFieldHeight = 36;      // h
inline constexpr double kFieldRadius = 4;       // r
inline constexpr double kArrowSide = 16;        // w
inline constexpr double kHeldPaddingX = 10;     // w, text and arrow from the sides of a held box
inline constexpr double kHeldArrowGap = 4;      // w
inline constexpr double kAddHeight = 36;        // h
inline constexpr double kAddIconSide = 14;      // w
inline constexpr double kAddGap = 4;            // w, between "+" and "添加"
inline constexpr double kScrollTail = 350;      // h, empty space that ends the lesson list
inline constexpr double kSummaryTop = 12;       // h
inline constexpr double kDeadlineTop = 6;       // h
inline constexpr double kDeadlineBottom = 12;   // h
inline constexpr double kSmallSize = 12;        // sp
inline constexpr double kConfirmWidth = 130;    // w
inline constexpr double kConfirmHeight = 40;    // h
inline constexpr double kConfirmMargin = 20;    // h, above and below
inline constexpr QRgb kHeldText = 0x80222222;
inline constexpr QRgb kHeldBorder = 0xFFE8E8E8;
inline constexpr QRgb kHeldBackground = 0xFFF7F7F7;
inline constexpr QRgb kDashColor = AppColors::kSecondaryText;

inline const QString kMissing = QStringLiteral("--");
inline const QString kNoChoice = QStringLiteral("请选择");
inline const QString kArrowIcon = QStringLiteral("assets/images/icon_pop_down.png");
inline const QString kAddIcon = QStringLiteral("assets/images/icon_add.png");
}
