#pragma once
// Sizes (design pixels) and colours of the store page and its account dialog;
// the card, the side panel, the save button, the title and the lines are the
// shared page looks.

#include "common/app_colors.h"
#include "common/page_looks.h"

#include <QRgb>

namespace StoreStyle {
inline constexpr double kCardPadding = 24;       // w
inline constexpr double kSectionTitleSize = 16;
inline constexpr double kSectionGap = 20;        // h
inline constexpr double kBoxPadding = 20;        // w
inline constexpr double kBoxRadius = 8;          // r
inline constexpr double kStoreNameSize = 24;
inline constexpr double kInfoTextSize = 14;
inline constexpr double kInfoGap = 40;           // w
inline constexpr double kLineGap = 12;           // h
inline constexpr double kTileWidth = 153;        // w
inline constexpr double kTileHeight = 72;        // h
inline constexpr double kTileGap = 16;           // w
inline constexpr double kTileRadius = 6;         // r
inline constexpr double kEditIconSize = 20;      // w and h
inline constexpr double kAddIconSize = 16;       // w

inline constexpr QRgb kLighterText = AppColors::kSecondaryText;

// The account dialog.
inline constexpr double kDialogPadding = 20;     // w
inline constexpr double kDialogTitleRow = 56;    // h
inline constexpr double kBackIconSize = 20;      // w and h
inline constexpr double kDialogTitleSize = 16;
inline constexpr double kAfterLine = 35;         // h
inline constexpr double kRowGap = 26;            // h
inline constexpr double kLabelGap = 10;          // w
inline constexpr double kLabelSize = 14;
inline constexpr double kInputWidth = 250;       // w
inline constexpr double kInputHeight = 40;       // h
inline constexpr double kInputRadius = 4;        // r
inline constexpr double kNoteGap = 5;            // h
inline constexpr double kNoteIndent = 102;       // w
inline constexpr double kNoteSize = 12;
inline constexpr QRgb kNoteColor = 0x40000000;
inline constexpr double kSavePadding = 10;       // h, above and below the save text
inline constexpr int kPhoneMaxLength = 11;
inline constexpr int kPasswordMaxLength = 20;
}
