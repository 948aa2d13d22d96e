#pragma once
// Sizes, colours and texts of the refund panel, in design pixels. The panel,
// its foot button and the trial tag take the shared looks.

#include "common/app_colors.h"
#include "common/design_units.h"

#include <QString>
#include <QStringList>

namespace RefundStyle {
// The columns of every row: labels right-aligned in the first.
struct RowLook {
    design::W labelWidth{102};
    design::W labelGap{10};  // after the label column
    design::W right{20};     // free at the right of every row
};
inline constexpr RowLook kRow{};

inline constexpr design::H kRowTop{15};
inline constexpr design::H kRowBottom{16};
inline constexpr design::Sp kTextSize{14};
inline constexpr int kCourseMaxLines = 2;
inline constexpr int kDatesSplitStart = 56;  // shares of the dates row
inline constexpr int kDatesSplitEnd = 44;
inline constexpr design::H kBeforeAmount{10};
inline constexpr design::W kAmountWidth{132};
inline constexpr design::W kUnitGap{8};      // before "元"
inline constexpr int kAmountMaxLength = 11;
inline constexpr design::H kAmountGapError{8};  // under the amount row while the error shows
inline constexpr design::H kAmountGap{20};      // else
inline constexpr design::W kErrorIconSide{12};
inline constexpr design::W kErrorIconGap{4};
inline constexpr design::Sp kErrorSize{12};
inline constexpr design::H kSelectRowGap{10};   // above and below the select and note rows
inline constexpr int kNoteMaxLength = 30;
inline constexpr int kNoteMaxLines = 3;
inline constexpr QRgb kUnitColor = AppColors::kSecondaryText;

inline const QString kErrorIcon = QStringLiteral("assets/images/error.png");
inline const QString kMissing = QStringLiteral("--");
inline const QString kNoOperator = QStringLiteral("请选择");
inline const QString kAmountError = QStringLiteral("请输入退费金额");
inline const QStringList kChannels{QStringLiteral("原路退回"), QStringLiteral("微信"), QStringLiteral("支付宝"),
                                   QStringLiteral("其它")};
}
