/*
 * Builds fonts whose family name is mapped to the substitute face, with weight and whole-pixel
 * size set on the font itself. font() calls install() first and a static flag makes later calls
 * return early, so callers need no set-up order.
 */
#include "common/app_fonts.h"

#include <QApplication>
#include <QtMath>

namespace AppFonts {

void install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (const QString& family : {kRegular, kMedium, kBold})
        QFont::insertSubstitution(family, kSubstitute);
}

QFont::Weight weightOf(const QString& family) {
    if (family == kMedium) return QFont::Medium;
    if (family == kBold) return QFont::Bold;
    return QFont::Normal;
}

// 10.5 becomes 11, while 0.3 rounds to 0 and is lifted to 1, since Qt refuses a pixel size of
// zero.
int pixelSize(double size) { return qMax(1, qRound(size)); }

QFont font(const QString& family, double size) {
    install();
    QFont f(family);
    f.setWeight(weightOf(family));
    f.setPixelSize(pixelSize(size));
    return f;
}

QFont defaultFont(double size) {
    QFont f = QApplication::font();
    f.setPixelSize(pixelSize(size));
    return f;
}

}
