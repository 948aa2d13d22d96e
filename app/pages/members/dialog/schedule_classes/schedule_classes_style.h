#pragma once
// Sizes, colours and texts of the scheduling dialogs, in design pixels. The
// foot button and the trial tag take the shared looks.

#include "common/app_colors.h"
#include "common/design_units.h"

#include <QString>

namespace ScheduleClassesStyle {
inline constexpr design::W kPanelWidth{670};
inline constexpr design::W kPaddingX{20};              // left and right of every line
inline constexpr design::W kTitleRoom = kPanelWidth - design::W{80};  // the title beside the back arrow
inline constexpr int kOpenRetryMs = 50;                // a drop-down still open is redrawn once it closed
inline constexpr design::H kLineTop{16};               // above each course, version and term line
inline constexpr design::Sp kTextSize{14};
inline constexpr design::W kSelectMaxWidth{250};       // the version and term drop-downs
inline constexpr design::H kLessonsTop{16};            // above "上课时间："
inline constexpr design::H kRowGap{12};                // between lesson lines

// The fields of a lesson line, editable or held.
struct LessonLineLook {
    design::W dateWidth{165};
    design::W timeWidth{100};
    design::W fieldGap{10};     // between the fields of a line
    design::W dashWidth{10};
    design::W deleteWidth{48};
    design::H fieldHeight{36};
};
inline constexpr LessonLineLook kLessonLine{};

// A held lesson's read-only box.
struct HeldBoxLook {
    design::R radius{4};
    design::W arrowSide{16};
    design::W paddingX{10};     // text and arrow from the sides
    design::W arrowGap{4};
    QRgb text = AppColors::withAlpha(AppColors::kMainText, 0x80);
    QRgb border = 0xFFE8E8E8;
    QRgb ground = 0xFFF7F7F7;
};
inline constexpr HeldBoxLook kHeldBox{};

// The dashed "+ 添加" box under the lessons.
struct AddBoxLook {
    design::H height{36};
    design::W iconSide{14};
    design::W gap{4};           // between "+" and "添加"
};
inline constexpr AddBoxLook kAddBox{};

inline constexpr design::H kScrollTail{350};           // empty space that ends the lesson list
inline constexpr design::H kSummaryTop{12};
inline constexpr design::H kDeadlineTop{6};
inline constexpr design::H kDeadlineBottom{12};
inline constexpr QRgb kDashColor = AppColors::kSecondaryText;

inline const QString kMissing = QStringLiteral("--");
inline const QString kNoChoice = QStringLiteral("请选择");
inline const QString kArrowIcon = QStringLiteral("assets/images/icon_pop_down.png");
inline const QString kAddIcon = QStringLiteral("assets/images/icon_add.png");
}
