#pragma once
// The look the table tabs share (enrolments, double-teacher classes), in
// design pixels; the lines between rows are the shared page line.

#include "common/app_colors.h"
#include "common/page_looks.h"

#include <QString>

namespace RecordTableStyle {
inline constexpr design::H kHeaderHeight{40};
inline constexpr QRgb kHeaderGround = 0xFFF5F5F5;
inline constexpr design::H kRowHeight{50};
inline constexpr design::W kIndent{20};        // before the first column
inline constexpr design::Sp kTextSize{14};
inline constexpr QRgb kText = AppColors::kMainText;
inline constexpr QRgb kRed = 0xFFFF3657;
inline constexpr QRgb kLink = AppColors::kTheme;
inline constexpr QRgb kDivider = PageLooks::kLine;
inline constexpr design::W kBadgeGap{6};       // between a course and its badge
// A refunded row keeps its colours at this alpha.
inline constexpr int kFadedAlpha = 48;

inline const QString kMissing = QStringLiteral("--");
inline const QString kEmpty = QStringLiteral("暂无信息");
}
