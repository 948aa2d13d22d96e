#pragma once
// The three font families the screens name. They are not shipped as files:
// each name is substituted by Noto Sans CJK SC, and the weight that the name
// stands for is set on the font itself (a substitution carries no weight).

#include <QFont>
#include <QString>

namespace AppFonts {
inline const QString kRegular = QStringLiteral("HARMONYOS_SANS_SC_REGULAR");
inline const QString kMedium = QStringLiteral("HARMONYOS_SANS_SC_MEDIUM");
inline const QString kBold = QStringLiteral("HARMONYOS_SANS_SC_BOLD");
inline const QString kSubstitute = QStringLiteral("Noto Sans CJK SC");

// Registers the substitutions; safe to call more than once.
void install();
// The weight a family name stands for (400, 500 or 700); Normal for others.
QFont::Weight weightOf(const QString& family);
// A font of `family` (one of the three above) at `pixelSize` logical pixels.
QFont font(const QString& family, double pixelSize);
// The application's default font at `pixelSize` logical pixels.
QFont defaultFont(double pixelSize);
// Fonts take whole pixel sizes; never smaller than 1.
int pixelSize(double size);
}
