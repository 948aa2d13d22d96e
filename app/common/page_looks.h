#pragma once
// The shapes that recur on the pages of the home window and on the side
// panels drawn over them. Page style headers hold only what is their own
// and take these from here.

#include "common/design_units.h"

#include <QRgb>

namespace PageLooks {

// The white card a page is drawn on, filling the page area.
struct Card {
    design::R radius{15};
    QRgb fill = 0xFFFFFFFF;
};
inline constexpr Card kCard{};

// A panel over the right edge of a page, the page area's full height, with
// the dimmed page beside it.
struct SidePanel {
    design::W width{410};
    design::R radius{15};
    QRgb scrim = 0x4D000000;  // black at 30 %
};
inline constexpr SidePanel kSidePanel{};
// The height a side panel asks for: a tall wish that the right-aligned page
// overlay grants only up to the page area's height, so the panel fills the
// area from top to bottom.
inline constexpr int kSidePanelFillHeight = 1 << 20;

// The button centred at a side panel's foot ("保存", "确认").
struct FootButton {
    design::W width{130};
    design::H height{40};
    design::H margin{20};  // above and below
    design::R radius{6};
    design::Sp text{16};
};
inline constexpr FootButton kFootButton{};

// The form on a side panel ("添加备课账号", "新增员工"): its title row, the
// boxes of its inputs with their labels, and the inset of both from the
// panel's sides.
struct SidePanelForm {
    design::H titleRow{56};
    design::W padding{20};
    design::W backArrow{20};
    design::Sp titleSize{16};
    design::Sp labelSize{14};
    design::H inputHeight{40};
    design::R inputRadius{4};
};
inline constexpr SidePanelForm kSidePanelForm{};

// A page's bold title ("线索", "员工", "门店").
inline constexpr design::Sp kTitleSize{20};

// Lines between table rows and around boxes, and the ground of table header
// bars, chips and tiles.
inline constexpr QRgb kLine = 0xFFEEEEEE;
inline constexpr QRgb kHeaderGround = 0xFFF5F7FA;

}
