#pragma once
// The look the table tabs share (enrolments, double-teacher classes), in
// design pixels.

#include "common/app_colors.h"

#include <QString>

namespace RecordTableStyle {
inline constexpr double kHeaderHeight = 40;   // h
inline constexpr QRgb kHeaderGround = 0xFFF5F5F5;
inline constexpr double kRowHeight = 50;      // h
inline constexpr double kIndent = 20;         // w, before the first column
inline constexpr double kTextSize = 14;       // sp
inline constexpr QRgb kText = AppColors::kMainText;
inline constexpr QRgb kRed = 0xFFFF3657;
inline constexpr QRgb kLink = AppColors::kTheme;
inline constexpr QRgb kDivider = 0xFFEEEEEE;
inline constexpr double kBadgeGap = 6;        // w, between a course and its badge
// A refunded row keeps its colours at this alpha.
inline constexpr int kFadedAlpha = 48;

inline const QString kMissing = QStringLiteral("--");
inline const QString kEmpty = QStringLiteral("暂无信息");
}
