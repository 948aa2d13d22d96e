#pragma once
// Colours that carry one meaning on every screen.

#include <QColor>
#include <QString>

namespace AppColors {
inline constexpr QRgb kTheme = 0xFF1D60FC;         // primary buttons, focus, links
inline constexpr QRgb kError = 0xFFFF3657;
inline constexpr QRgb kSuccess = 0xFF63BF2F;
inline constexpr QRgb kMainText = 0xFF222222;
inline constexpr QRgb kSecondaryText = 0xFF999999;  // also hints
inline constexpr QRgb kFieldBorder = 0xFFC4C4C4;

// One of the colours above with its alpha replaced (0 to 255), for the
// translucent grounds and texts that are still that colour.
inline constexpr QRgb withAlpha(QRgb argb, int alpha) {
    return (argb & 0x00FFFFFFu) | (QRgb(alpha & 0xFF) << 24);
}

inline QColor color(QRgb argb) { return QColor::fromRgba(argb); }

// The colour as a style sheet writes it, alpha included.
inline QString css(QRgb argb) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(qRed(argb)).arg(qGreen(argb)).arg(qBlue(argb)).arg(qAlpha(argb));
}
}
