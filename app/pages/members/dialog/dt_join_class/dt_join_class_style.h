#pragma once
// Sizes, colours and texts of the join-class panel, in design pixels:
// widths scaled with w, heights with h, text sizes with sp.

#include "common/app_colors.h"

#include <QColor>
#include <QString>

namespace DtJoinClassStyle {
inline constexpr double kPanelWidth = 410;      // w
inline constexpr double kLinePaddingX = 20;     // w
inline constexpr double kLinePaddingY = 15;     // h
inline constexpr double kMarkSide = 18;         // w
inline constexpr double kMarkGap = 12;          // w, between the mark and the text
inline constexpr double kFieldGap = 10;         // w, between the fields of a line
inline constexpr double kLineGap = 8;           // h, between a class's two lines
inline constexpr double kTextSize = 14;         // sp
inline constexpr double kFadedSize = 12;        // sp
inline constexpr QRgb kText = AppColors::kMainText;
inline constexpr QRgb kFaded = AppColors::kSecondaryText;
inline constexpr QRgb kLink = AppColors::kTheme;
inline constexpr QRgb kLineColor = 0xFFDEDEDE;
inline constexpr double kCreateGap = 30;        // h, above the create line
inline constexpr double kConfirmWidth = 130;    // w
inline constexpr double kConfirmHeight = 40;    // h
inline constexpr double kConfirmMargin = 20;    // h, above and below

inline const QString kTitle = QStringLiteral("加入班级");
inline const QString kSelected = QStringLiteral("assets/images/textbook_selected.png");
inline const QString kUnselected = QStringLiteral("assets/images/textbook_unselected.png");
inline const QString kStudents = QStringLiteral("学员数：");
inline const QString kTeacher = QStringLiteral("讲师：");
inline const QString kCreatedOn = QStringLiteral("创建于 ");
inline const QString kMissing = QStringLiteral("--");
inline const QString kNoWantedClass = QStringLiteral("没有想要加入的班级？");
inline const QString kToCreate = QStringLiteral("去创建");
inline const QString kConfirm = QStringLiteral("确认");
inline const QString kCreateClass = QStringLiteral("创建班级");
}
