#pragma once
// Sizes, colours and texts of the follow-ups tab, in design pixels.

#include "common/app_colors.h"

#include <QString>

namespace DynamicsStyle {
inline constexpr double kPaddingX = 20;       // w, left and right of the tab
inline constexpr double kPaddingTop = 20;     // h, above the input line
inline constexpr double kInputGap = 10;       // w, between the parts of the input line
inline constexpr double kInputHeight = 30;    // h
inline constexpr int kMaxLength = 30;
inline constexpr double kStaffWidth = 100;    // w
inline constexpr double kSubmitWidth = 100;   // w
inline constexpr double kSubmitHeight = 30;   // h
inline constexpr double kTimelineTop = 20;    // h, between the input line and the timeline
inline constexpr int kNodeSize = 10;          // logical pixels
inline constexpr double kNodeGap = 10;        // w, each side of the node
inline constexpr double kDash = 3;            // h
inline constexpr double kDashGap = 3;         // h
inline constexpr QRgb kConnector = AppColors::kTheme;
inline constexpr double kTileBelow = 20;      // h, under each record
inline constexpr double kTypeSize = 14;       // sp
inline constexpr double kMetaSize = 12;       // sp
inline constexpr QRgb kText = AppColors::kMainText;
inline constexpr QRgb kMeta = 0xFF999999;
inline constexpr double kMetaDividerHeight = 11;  // h
inline constexpr double kMetaDividerGap = 10;     // w
inline constexpr QRgb kMetaDivider = 0x15000000;
inline constexpr double kContentTop = 8;      // h, between the meta line and the text box
inline constexpr double kContentPadding = 10; // w and h inside the text box
inline constexpr double kContentRadius = 4;   // r
inline constexpr QRgb kContentGround = 0xFFF4F4F6;

inline const QString kHint = QStringLiteral("填写沟通记录");
inline const QString kSubmit = QStringLiteral("确定");
inline const QString kNode = QStringLiteral("assets/images/icon_line_node.png");
inline const QString kNoName = QStringLiteral("--");
}
