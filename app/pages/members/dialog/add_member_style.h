#pragma once
// Sizes and colours of the add and edit member form, in design pixels. The
// panel and its foot button take the shared looks (common/page_looks.h).

#include "common/app_colors.h"
#include "common/design_units.h"

namespace AddMemberStyle {
inline constexpr design::H kFormTop{20};          // above the first row
inline constexpr design::H kRowGap{20};           // between rows
inline constexpr design::W kRowPaddingRight{20};
inline constexpr int kLabelShare = 29;            // parts of the row for the label
inline constexpr int kControlShare = 71;          // parts of the row for the control
inline constexpr design::Sp kLabelSize{14};
inline constexpr QRgb kLabelColor = AppColors::kMainText;
inline constexpr QRgb kRequiredColor = AppColors::kError;
inline constexpr design::W kRadioGap{30};         // between radio buttons
inline constexpr design::W kYearWidth{90};        // at most
inline constexpr design::W kMonthDayWidth{70};    // at most
inline constexpr design::W kSelectGap{10};        // between the birthday selects
inline constexpr int kNameMaxLength = 30;
inline constexpr int kSchoolMaxLength = 30;
inline constexpr int kPhoneMaxLength = 11;
inline constexpr int kNoteMaxLength = 30;
inline constexpr int kNoteLines = 3;
}
