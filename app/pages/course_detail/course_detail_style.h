#pragma once
// Sizes (design pixels) and colours of the class board, its cards, the
// print-request panel under a card and the class detail at the right edge;
// the page card, the side panel, the title size and the lines are the
// shared page looks.

#include "common/app_colors.h"
#include "common/design_units.h"
#include "common/page_looks.h"

#include <QRgb>

namespace CourseDetailStyle {

// The board page.
struct Board {
    design::W padding{24};
    design::H rowGap{16};       // between the title row and the cards
    design::W titleGap{32};     // between the title and the counts
    design::H headingGap{12};   // below a list's heading
    design::H sectionGap{8};    // below a list's last row of cards
};
inline constexpr Board kBoard{};

struct Card {
    design::W width{243};
    design::H height{140};
    design::W radius{8};
    design::W padding{12};
    design::W gap{16};  // between cards
    design::H statusHeight{30};
    design::H signButtonHeight{30};
    design::W badgeWidth{67};
    design::W badgeHeight{54};
    design::W printWidth{40};
    design::H printHeight{20};
    design::H nameLine{22};
    design::W nameMaxWidth{110};
    design::W tagGap{6};      // between the name and the trial tag
    design::H tagHeight{18};
    design::W tagPadding{10};  // both sides together
    design::H tagRadius{3};
    design::H statusTop{12};  // below the name line
    design::H statusRadius{4};
    design::H statusIcon{16};
    design::W statusInset{8};
    design::W statusGap{6};
    design::H timesHeight{18};
};
inline constexpr Card kCard{};

// The red print button of a card.
struct PrintButtonLook {
    design::H radius{4};
    design::H icon{14};
    design::H arrow{10};
    design::W inset{6};
};
inline constexpr PrintButtonLook kPrintButton{};

inline constexpr design::Sp kCountSize{16};
inline constexpr design::Sp kHeadingSize{16};
inline constexpr design::Sp kNameSize{16};
inline constexpr design::Sp kStatusSize{13};
inline constexpr design::Sp kTimeSize{12};
inline constexpr int kFlashMs = 300;
inline constexpr int kFlashes = 2;

// The print-request panel hanging under a card's print button.
struct PrintPanel {
    design::W width{280};
    design::H height{322};
    design::H rowHeight{56};
    design::H barHeight{48};
    design::H check{16};
    design::W padding{12};  // left and right, of the rows and the bar
    design::W barGap{8};
    design::W selectAllWidth{90};
    design::W buttonWidth{60};
    design::H buttonHeight{28};
};
inline constexpr PrintPanel kPrintPanel{};

// The class detail at the right edge: its body and foot, and its texts.
struct Detail {
    design::W padding{20};  // left and right of the body
    design::H inset{16};    // above and below the body
    design::H rowGap{12};
    design::H footInset{12};  // above and below the arrows
    design::W arrowGap{24};
    design::W arrow{40};
    design::Sp nameFont{22};
    design::Sp headingFont{15};
    design::Sp linkFont{14};
    design::Sp textFont{13};
    design::Sp smallFont{12};
    design::Sp figureFont{24};  // the numbers of today's mistakes and study time
};
inline constexpr Detail kDetail{};

inline constexpr QRgb kBlue = AppColors::kTheme;
inline constexpr QRgb kDark = AppColors::kMainText;
inline constexpr QRgb kGrey = AppColors::kSecondaryText;
inline constexpr QRgb kRed = 0xFFFF3657;
inline constexpr QRgb kGreen = 0xFF73CC33;
inline constexpr QRgb kAmber = 0xFFFFBB00;
inline constexpr QRgb kBorder = 0xFFDDDDDD;
inline constexpr QRgb kFaintBorder = 0x13000000;
inline constexpr QRgb kStatusBar = 0xFFF8F8F8;
inline constexpr QRgb kTimes = 0x40222222;
inline constexpr QRgb kTrialText = 0xFFFF6900;
inline constexpr QRgb kTrialFill = 0x15FF6900;
inline constexpr QRgb kPrintFill = 0x10FF3657;
inline constexpr QRgb kSignedInTint = 0x2073CC33;
inline constexpr QRgb kSignedOutTint = 0x10000000;
}
