#pragma once
// Sizes, colours and texts of the two word-plan dialogs, in design pixels.
// The foot button and the trial tag take the shared looks.

#include "common/app_colors.h"
#include "common/design_units.h"

#include <QString>

namespace ScheduleWordStyle {
inline constexpr design::W kPanelWidth{670};
inline constexpr design::W kPaddingX{20};  // both sides of every block
inline constexpr design::Sp kTextSize{14};

// The course and order lines at the top.
struct InfoLook {
    design::H top{18};
    design::H gap{12};  // between the course and the order lines
    design::H bottom{18};
};
inline constexpr InfoLook kInfo{};

// "学习计划" with the summary of words and days under it.
struct PlanLook {
    design::Sp titleSize{16};  // bold
    design::H top{18};
    design::H gap{10};         // between the title and the summary
    design::H bottom{12};
    design::Sp summarySize{14};
    design::Sp numberSize{16};  // medium
    QRgb number = AppColors::kTheme;
};
inline constexpr PlanLook kPlan{};

// One form line: a right-aligned label, a gap, the controls.
struct FormLineLook {
    design::W labelWidth{100};
    design::W labelGap{6};  // after the label
    // Right of the line: room for seven weekday chips of 72 on one line.
    design::W right{16};
    design::H spacing{15};  // above and below the line
};
inline constexpr FormLineLook kFormLine{};

inline constexpr design::W kSelectWidth{250};           // stage and version drop-downs
inline constexpr design::W kTextbookChipWidth{125};
inline constexpr design::W kScheduleWeekdayWidth{72};
inline constexpr design::W kEditWeekdayWidth{82};

// A textbook or weekday chip and how chips wrap.
struct ChipLook {
    design::H height{36};
    design::R radius{4};
    design::W paddingLeft{6};
    design::W paddingRight{2};
    design::W iconSide{16};
    design::W iconGap{4};
    // A text too long for the chip at the normal size is drawn this small
    // before it is cut, so that a textbook's full name usually shows.
    design::Sp smallTextSize{12};
    design::W spacingX{4};
    design::H spacingY{10};
    QRgb onText = AppColors::kTheme;
    QRgb onGround = 0xFFEDF2FF;
    QRgb onBorder = 0xFFA9C2FE;
    QRgb offText = AppColors::kMainText;
    QRgb offBorder = AppColors::kFieldBorder;
};
inline constexpr ChipLook kChip{};

inline constexpr design::W kDateWidth{165};

// The grey dash between the two dates.
struct DashLook {
    design::W width{10};
    design::W gap{8};  // both sides
    QRgb color = AppColors::kFieldBorder;
};
inline constexpr DashLook kDash{};

inline const QString kChipOnIcon = QStringLiteral("assets/images/textbook_selected.png");
inline const QString kChipOffIcon = QStringLiteral("assets/images/textbook_unselected.png");
inline const QString kCourseLabel = QStringLiteral("课程名称：");
inline const QString kCourseName = QStringLiteral("Brellin单词");
inline const QString kOrderLabel = QStringLiteral("订单期限：");
inline const QString kOrderJoin = QStringLiteral(" 至 ");
inline const QString kPlanTitle = QStringLiteral("学习计划");
inline const QString kConfirm = QStringLiteral("确认");

// The form labels carry leading blanks so that their colons line up.
inline const QString kStageLabel = QStringLiteral("               学段：");
inline const QString kEditStageLabel = QStringLiteral("                学段：");
inline const QString kVersionLabel = QStringLiteral("        课包版本：");
inline const QString kChosenTextbooksLabel = QStringLiteral("        已选教材：");
inline const QString kTextbookLabel = QStringLiteral("        添加教材：");
inline const QString kPeriodLabel = QStringLiteral("计划上课时间：");
inline const QString kWeekdayLabel = QStringLiteral("每周学习天数：");
inline const QString kNoStage = QStringLiteral("请选择学段");
inline const QString kNoVersion = QStringLiteral("请选择版本");
}
