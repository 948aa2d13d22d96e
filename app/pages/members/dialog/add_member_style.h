#pragma once
// Sizes (design pixels) and colours of the add and edit member form.

#include "common/app_colors.h"

namespace AddMemberStyle {
inline constexpr double kFormTop = 20;           // h, above the first row
inline constexpr double kRowGap = 20;            // h, between rows
inline constexpr double kRowPaddingRight = 20;   // w
inline constexpr int kLabelShare = 29;           // parts of the row for the label
inline constexpr int kControlShare = 71;         // parts of the row for the control
inline constexpr double kLabelSize = 14;         // sp
inline constexpr QRgb kLabelColor = AppColors::kMainText;
inline constexpr QRgb kRequiredColor = AppColors::kError;
inline constexpr double kRadioGap = 30;          // w, between radio buttons
inline constexpr double kYearWidth = 90;         // w, at most
inline constexpr double kMonthDayWidth = 70;     // w, at most
inline constexpr double kSelectGap = 10;         // w, between the birthday selects
inline constexpr int kNameMaxLength = 30;
inline constexpr int kSchoolMaxLength = 30;
inline constexpr int kPhoneMaxLength = 11;
inline constexpr int kNoteMaxLength = 30;
inline constexpr int kNoteLines = 3;
inline constexpr double kErrorIndent = 114;      // w, under the controls
inline constexpr double kErrorTop = 6;           // h, between the input and its error line
inline constexpr double kErrorIconSide = 12;     // w
inline constexpr double kErrorIconGap = 2;       // w
inline constexpr QRgb kErrorColor = AppColors::kError;
inline constexpr double kSaveWidth = 130;        // w
inline constexpr double kSaveHeight = 40;        // h
inline constexpr double kSaveMargin = 20;        // h, above and below the button
}
