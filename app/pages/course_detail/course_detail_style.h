#pragma once
// Sizes (design units) and colours of the class board.

#include <QColor>

namespace CourseDetailStyle {
struct Card {
    double width = 243;
    double height = 140;
    double radius = 8;
    double padding = 12;
    double gap = 16;          // between cards
    double statusHeight = 30;
    double signButtonHeight = 30;
    double badgeWidth = 67;
    double badgeHeight = 54;
    double printWidth = 40;
    double printHeight = 20;
};
inline constexpr Card kCard;

inline constexpr double kPanelPadding = 24;
inline constexpr double kPanelRadius = 15;
inline constexpr double kTitleSize = 20;
inline constexpr double kCountSize = 16;
inline constexpr double kHeadingSize = 16;
inline constexpr double kNameSize = 16;
inline constexpr double kStatusSize = 13;
inline constexpr double kTimeSize = 12;
inline constexpr int kFlashMs = 300;
inline constexpr int kFlashes = 2;
inline constexpr double kPrintDialogWidth = 280;
inline constexpr double kPrintDialogHeight = 322;

inline constexpr QRgb kBlue = 0xFF1D60FC;
inline constexpr QRgb kDark = 0xFF222222;
inline constexpr QRgb kFaintBorder = 0x13000000;
inline constexpr QRgb kStatusBar = 0xFFF8F8F8;
inline constexpr QRgb kTimes = 0x40222222;
inline constexpr QRgb kTrialText = 0xFFFF6900;
inline constexpr QRgb kTrialFill = 0x15FF6900;
inline constexpr QRgb kPrintFill = 0x10FF3657;
inline constexpr QRgb kSignedInTint = 0x2073CC33;
inline constexpr QRgb kSignedOutTint = 0x10000000;
}
