#pragma once
// Sizes, colours and texts of the enrolment panel, in design pixels. The
// panel and its foot button take the shared looks.

#include "common/app_colors.h"
#include "common/design_units.h"

#include <QString>

namespace ApplyClassesStyle {
// The columns of every form line: labels right-aligned in the first.
struct FormLook {
    design::W labelWidth{72};
    design::W labelGap{10};  // after the label column
    design::W paddingX{20};
    design::H rowGap{10};    // above and below every form line
};
inline constexpr FormLook kForm{};

inline constexpr design::Sp kTextSize{14};
inline constexpr design::Sp kSmallSize{12};

// The course mode chips.
struct ChipLook {
    design::W paddingX{10};
    design::H height{30};
    design::R radius{4};
    design::W gap{8};
    QRgb onText = AppColors::kTheme;
    QRgb onGround = 0xFFE8EFFF;
    QRgb offText = AppColors::kMainText;
    QRgb offGround = 0xFFF2F2F2;
};
inline constexpr ChipLook kChip{};

inline constexpr design::W kRadioGap{30};       // between the two choices
inline constexpr design::W kSelectGap{6};       // between a row's drop-downs
inline constexpr design::W kAmountWidth{130};
inline constexpr int kAmountMaxLength = 11;
inline constexpr int kHoursMaxLength = 5;
inline constexpr design::W kDateWidth{130};
inline constexpr design::H kDateHeight{35};
inline constexpr design::W kCalendarWidth{200};
inline constexpr design::H kCalendarHeight{260};
inline constexpr design::W kDateDashGap{6};     // around the "-"
inline constexpr int kNoteMaxLength = 30;
inline constexpr int kNoteMaxLines = 3;
inline constexpr QRgb kHintColor = AppColors::kSecondaryText;
inline constexpr QRgb kRequiredColor = AppColors::kError;

inline const QString kChoose = QStringLiteral("请选择");
inline const QString kMissing = QStringLiteral("--");
}
