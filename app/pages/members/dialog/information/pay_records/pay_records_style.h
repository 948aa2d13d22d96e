#pragma once
// Sizes, colours and texts of the pay-records tab, in design pixels.

#include "common/app_colors.h"

#include <QString>

namespace PayRecordsStyle {
inline constexpr double kMarginX = 20;        // w, left and right of the list
inline constexpr double kMarginY = 16;        // h, above and below the list
inline constexpr double kCardGap = 21;        // h, below each card
inline constexpr double kCardRadius = 4;      // r
inline constexpr QRgb kCardBorder = 0x10000000;
inline constexpr double kHeaderHeight = 40;   // h
inline constexpr QRgb kHeaderGround = 0xFFF2F2F2;
inline constexpr double kPaddingX = 20;       // w, inside a card
inline constexpr double kLineHeight = 50;     // h, a payment or refund line
inline constexpr double kNoteHeight = 50;     // h, a note line
inline constexpr double kTextSize = 14;       // sp
inline constexpr QRgb kText = AppColors::kMainText;
inline constexpr QRgb kFaintText = 0x50222222;
inline constexpr QRgb kPaidMoney = 0xFF4FDF5D;
inline constexpr QRgb kRefundMoney = 0xFFFF3657;
inline constexpr QRgb kDivider = 0x10000000;
inline constexpr double kBadgeSize = 12;      // sp
inline constexpr double kBadgePaddingX = 6;   // w
inline constexpr double kBadgeGap = 8;        // w, between badge and name
inline constexpr double kBadgeRadius = 2;     // r
inline constexpr QRgb kBadgeText = 0xFFFF6900;
inline constexpr QRgb kBadgeGround = 0x15FF6900;
inline constexpr double kRefundWidth = 80;    // w
inline constexpr double kRefundHeight = 30;   // h
// The payment and refund lines share their width in these parts.
inline constexpr int kLineParts[] = {63, 15, 13, 13};

inline const QString kMissing = QStringLiteral("--");
inline const QString kNoNote = QStringLiteral("无");
inline const QString kTrial = QStringLiteral("体验");
inline const QString kRefunded = QStringLiteral("退费");
}
