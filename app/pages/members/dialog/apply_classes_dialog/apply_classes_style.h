#pragma once
// Sizes, colours and texts of the enrolment panel, in design pixels: widths
// scaled with w, heights with h, text sizes with sp, radii with r.

#include "common/app_colors.h"

#include <QColor>
#include <QString>

namespace ApplyClassesStyle {
inline constexpr double kLabelWidth = 72;        // w, labels right-aligned in it
inline constexpr double kLabelGap = 10;          // w, after the label column
inline constexpr double kFormPaddingX = 20;      // w
inline constexpr double kRowGap = 10;            // h, above and below every form line
inline constexpr double kTextSize = 14;          // sp
inline constexpr double kSmallSize = 12;         // sp
inline constexpr double kChipPaddingX = 10;      // w
inline constexpr double kChipHeight = 30;        // h
inline constexpr double kChipRadius = 4;         // r
inline constexpr double kChipGap = 8;            // w
inline constexpr QRgb kChipOnText = AppColors::kTheme;
inline constexpr QRgb kChipOnBackground = 0xFFE8EFFF;
inline constexpr QRgb kChipOffText = AppColors::kMainText;
inline constexpr QRgb kChipOffBackground = 0xFFF2F2F2;
inline constexpr double kRadioGap = 30;          // w, between the two choices
inline constexpr double kSelectGap = 6;          // w, between a row's drop-downs
inline constexpr double kAmountWidth = 130;      // w
inline constexpr int kAmountMaxLength = 11;
inline constexpr int kHoursMaxLength = 5;
inline constexpr double kDateWidth = 130;        // w
inline constexpr double kDateHeight = 35;        // h
inline constexpr double kCalendarWidth = 200;    // w
inline constexpr double kCalendarHeight = 260;   // h
inline constexpr double kDateDashGap = 6;        // w, around the "-"
inline constexpr int kNoteMaxLength = 30;
inline constexpr int kNoteMaxLines = 3;
inline constexpr double kConfirmWidth = 130;     // w
inline constexpr double kConfirmHeight = 40;     // h
inline constexpr double kConfirmMargin = 20;     // h, above and below
inline constexpr QRgb kHintColor = AppColors::kSecondaryText;
inline constexpr QRgb kRequiredColor = AppColors::kError;

inline const QString kChoose = QStringLiteral("请选择");
inline const QString kMissing = QStringLiteral("--");
}
