#pragma once
// Sizes (design pixels), colours and texts of the follow-ups tab.

#include "common/app_colors.h"
#include "pages/members/dialog/information/info_looks.h"

#include <QString>

namespace DynamicsStyle {
inline constexpr design::W kPaddingX{20};       // left and right of the tab
inline constexpr design::H kPaddingTop{20};     // above the input line
inline constexpr design::W kInputGap{10};       // between the parts of the input line
inline constexpr design::H kInputHeight{30};
inline constexpr int kMaxLength = 30;
inline constexpr design::W kStaffWidth{100};
inline constexpr info_looks::Box kSubmit{.width{100}, .height{30}};
inline constexpr design::H kTimelineTop{20};    // between the input line and the timeline
inline constexpr int kNodeSize = 10;            // logical pixels
inline constexpr design::W kNodeGap{10};        // each side of the node
inline constexpr design::H kDash{3};
inline constexpr design::H kDashGap{3};
inline constexpr QRgb kConnector = AppColors::kTheme;
inline constexpr design::H kTileBelow{20};      // under each record
inline constexpr design::Sp kTypeSize{14};
inline constexpr design::Sp kMetaSize{12};
inline constexpr QRgb kText = AppColors::kMainText;
inline constexpr QRgb kMeta = AppColors::kSecondaryText;
inline constexpr design::H kMetaDividerHeight{11};
inline constexpr design::W kMetaDividerGap{10};
inline constexpr QRgb kMetaDivider = 0x15000000;
inline constexpr design::H kContentTop{8};      // between the meta line and the text box
// Inside the text box, on both axes.
inline constexpr design::W kContentPaddingX{10};
inline constexpr design::H kContentPaddingY{10};
inline constexpr design::R kContentRadius{4};
inline constexpr QRgb kContentGround = 0xFFF4F4F6;

inline const QString kHint = QStringLiteral("填写沟通记录");
inline const QString kSubmitText = QStringLiteral("确定");
inline const QString kNode = QStringLiteral("assets/images/icon_line_node.png");
inline const QString kNoName = QStringLiteral("--");
}
