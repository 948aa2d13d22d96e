#pragma once
// Sizes, colours and texts of the two word-plan dialogs, in design pixels:
// widths scaled with w, heights with h, text sizes with sp, radii with r.

#include "common/app_colors.h"

#include <QColor>
#include <QString>

namespace ScheduleWordStyle {
inline constexpr double kPanelWidth = 670;       // w
inline constexpr double kPaddingX = 20;          // w, both sides of every block
inline constexpr double kInfoTop = 18;           // h
inline constexpr double kInfoGap = 12;           // h, between the course and the order lines
inline constexpr double kInfoBottom = 18;        // h
inline constexpr double kTextSize = 14;          // sp
inline constexpr double kTrialGap = 6;           // w, before the trial tag
inline constexpr double kTrialPaddingX = 4;      // w
inline constexpr double kTrialPaddingY = 1;      // h
inline constexpr double kTrialRadius = 3;        // r
inline constexpr QRgb kTrialBackground = 0x15FF6900;
inline constexpr double kPlanTitleSize = 16;     // sp, bold
inline constexpr double kPlanTop = 18;           // h
inline constexpr double kPlanGap = 10;           // h, between the title and the summary
inline constexpr double kPlanBottom = 12;        // h
inline constexpr double kSummarySize = 14;       // sp
inline constexpr double kSummaryNumberSize = 16; // sp, medium
inline constexpr double kLabelWidth = 100;       // w, labels right-aligned in it
inline constexpr double kLabelGap = 6;           // w, after the label
// w, right of the form lines: room for seven weekday chips of 72 on one line.
inline constexpr double kFormRight = 16;
inline constexpr double kLineSpacing = 15;       // h, above and below a form line
inline constexpr double kSelectWidth = 250;      // w, stage and version drop-downs
inline constexpr double kTextbookChipWidth = 125;  // w
inline constexpr double kScheduleWeekdayWidth = 72;  // w
inline constexpr double kEditWeekdayWidth = 82;      // w
inline constexpr double kChipHeight = 36;        // h
inline constexpr double kChipRadius = 4;         // r
inline constexpr double kChipPaddingLeft = 6;    // w
inline constexpr double kChipPaddingRight = 2;   // w
inline constexpr double kChipIconSide = 16;      // w
inline constexpr double kChipIconGap = 4;        // w
// sp: a text too long for the chip at the normal size is drawn this small
// before it is cut, so that a textbook's full name usually shows.
inline constexpr double kChipSmallTextSize = 12;
inline constexpr double kChipSpacingX = 4;       // w
inline constexpr double kChipSpacingY = 10;      // h
inline constexpr double kDateWidth = 165;        // w
inline constexpr double kDashWidth = 10;         // w
inline constexpr double kDashGap = 8;            // w, both sides of the dash
inline constexpr double kConfirmWidth = 130;     // w
inline constexpr double kConfirmHeight = 40;     // h
inline constexpr double kConfirmMargin = 20;     // h, above and below

inline constexpr QRgb kDashColor = AppColors::kFieldBorder;
inline constexpr QRgb kChipOnText = AppColors::kTheme;
inline constexpr QRgb kChipOnGround = 0xFFEDF2FF;
inline constexpr QRgb kChipOnBorder = 0xFFA9C2FE;
inline constexpr QRgb kChipOffText = AppColors::kMainText;
inline constexpr QRgb kChipOffBorder = AppColors::kFieldBorder;
inline constexpr QRgb kNumberColor = AppColors::kTheme;

inline const QString kChipOnIcon = QStringLiteral("assets/images/textbook_selected.png");
inline const QString kChipOffIcon = QStringLiteral("assets/images/textbook_unselected.png");
inline const QString kCourseLabel = QStringLiteral("课程名称：");
inline const QString kCourseName = QStringLiteral("Brellin单词");
inline const QString kTrialText = QStringLiteral("体验");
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
