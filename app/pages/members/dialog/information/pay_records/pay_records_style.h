#pragma once
// Sizes (design pixels), colours and texts of the pay-records tab.

#include "common/app_colors.h"
#include "pages/members/dialog/information/info_looks.h"

#include <QString>

namespace PayRecordsStyle {
inline constexpr info_looks::CardColumn kList{.gap{21}};
inline constexpr design::R kCardRadius{4};
inline constexpr QRgb kCardBorder = 0x10000000;
inline constexpr design::H kHeaderHeight{40};
inline constexpr QRgb kHeaderGround = 0xFFF2F2F2;
inline constexpr design::W kPaddingX{20};       // inside a card
inline constexpr design::H kLineHeight{50};     // a payment or refund line
inline constexpr design::H kNoteHeight{50};     // a note line
inline constexpr design::Sp kTextSize{14};
inline constexpr QRgb kText = AppColors::kMainText;
inline constexpr QRgb kFaintText = AppColors::withAlpha(AppColors::kMainText, 0x50);
inline constexpr QRgb kPaidMoney = 0xFF4FDF5D;
inline constexpr QRgb kRefundMoney = 0xFFFF3657;
inline constexpr QRgb kDivider = 0x10000000;
inline constexpr design::W kBadgeGap{8};        // between badge and name
inline constexpr info_looks::Box kRefund{.width{80}, .height{30}};
// The payment and refund lines share their width in these parts.
inline constexpr int kLineParts[] = {63, 15, 13, 13};

inline const QString kMissing = QStringLiteral("--");
inline const QString kNoNote = QStringLiteral("无");
inline const QString kRefunded = QStringLiteral("退费");
}
