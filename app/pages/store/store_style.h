#pragma once
// Sizes and colours of the store page and its account dialog; the card, the
// side panel and its form, the save button, the title and the lines are the
// shared page looks.

#include "common/design_units.h"
#include "common/page_looks.h"

#include <QRgb>

namespace StoreStyle {
inline constexpr design::W kCardPadding{24};
inline constexpr design::Sp kSectionTitleSize{16};
inline constexpr design::H kSectionGap{20};
inline constexpr design::Sp kStoreNameSize{24};
inline constexpr design::Sp kInfoTextSize{14};
inline constexpr design::W kInfoGap{40};
inline constexpr design::H kLineGap{12};
// Between the parts of a row: the setting's title and its subtitle, a
// tile's texts and its sides.
inline constexpr design::W kPartGap{12};

// The two white boxes, "基本信息" and "教学设置".
struct BoxLook {
    design::W padding{20};
    design::R radius{8};
};
inline constexpr BoxLook kBox{};

// An account tile and the add tile beside it.
struct TileLook {
    design::W width{153};
    design::H height{72};
    design::W gap{16};
    design::R radius{6};
    design::W editIconWidth{20};
    design::H editIconHeight{20};
    design::W addIcon{16};
};
inline constexpr TileLook kTile{};

// The account dialog.
inline constexpr design::W kLabelGap{10};
inline constexpr design::H kAfterLine{35};
inline constexpr design::H kRowGap{26};
inline constexpr design::W kInputWidth{250};
inline constexpr design::W kInputBorder{1};  // never thinner than one pixel
inline constexpr design::H kNoteGap{5};
inline constexpr design::W kNoteIndent{102};
inline constexpr design::Sp kNoteSize{12};
inline constexpr QRgb kNoteColor = 0x40000000;
inline constexpr design::H kSavePadding{10};  // above and below the save text
inline constexpr int kPhoneMaxLength = 11;
inline constexpr int kPasswordMaxLength = 20;
}
