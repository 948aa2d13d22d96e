#pragma once
// Sizes, colours and texts of the refund panel, in design pixels: widths
// scaled with w, heights with h, text sizes with sp, radii with r.

#include "common/app_colors.h"

#include <QColor>
#include <QString>
#include <QStringList>

namespace RefundStyle {
inline constexpr double kLabelWidth = 102;      // w, labels right-aligned in it
inline constexpr double kLabelGap = 10;         // w, after the label column
inline constexpr double kRowRight = 20;         // w, free at the right of every row
inline constexpr double kRowTop = 15;           // h
inline constexpr double kRowBottom = 16;        // h
inline constexpr double kTextSize = 14;         // sp
inline constexpr int kCourseMaxLines = 2;
inline constexpr double kTrialGap = 6;          // w, before the trial tag
inline constexpr double kTrialPaddingX = 4;     // w
inline constexpr double kTrialPaddingY = 1;     // h
inline constexpr double kTrialRadius = 3;       // r
inline constexpr QRgb kTrialBackground = 0x15FF6900;
inline constexpr double kDatesSplitStart = 56;  // share of the dates row
inline constexpr double kDatesSplitEnd = 44;
inline constexpr double kBeforeAmount = 10;     // h
inline constexpr double kAmountWidth = 132;     // w
inline constexpr double kUnitGap = 8;           // w, before "元"
inline constexpr int kAmountMaxLength = 11;
inline constexpr double kAmountGapError = 8;    // h, under the amount row while the error shows
inline constexpr double kAmountGap = 20;        // h, else
inline constexpr double kErrorIconSide = 12;    // w
inline constexpr double kErrorIconGap = 4;      // w
inline constexpr double kErrorSize = 12;        // sp
inline constexpr double kSelectRowGap = 10;     // h, above and below the select and note rows
inline constexpr int kNoteMaxLength = 30;
inline constexpr int kNoteMaxLines = 3;
inline constexpr double kConfirmWidth = 130;    // w
inline constexpr double kConfirmHeight = 40;    // h
inline constexpr double kConfirmMargin = 20;    // h, above and below
inline constexpr QRgb kUnitColor = AppColors::kSecondaryText;

inline const QString kErrorIcon = QStringLiteral("assets/images/error.png");
inline const QString kMissing = QStringLiteral("--");
inline const QString kNoOperator = QStringLiteral("请选择");
inline const QString kAmountError = QStringLiteral("请输入退费金额");
inline const QStringList kChannels{QStringLiteral("原路退回"), QStringLiteral("微信"), QStringLiteral("支付宝"),
                                   QStringLiteral("其它")};
}
