/*
 * Builds text and strut styles from a colour, a design size and a font family, scaling the size by
 * the width factor at the moment of the call. The named styles are fixed argument sets for make()
 * and strut(), so scaling and font choice live in one place. The results are plain values: a
 * holder must fetch the style again after ScreenUtil::changed to get the new size.
 */
#include "common/style_res.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/screen_util.h"

#include <QLabel>

namespace {
using AppFonts::kBold;
using AppFonts::kMedium;
using AppFonts::kRegular;
// Makes a line as tall as the scaled font size, without the extra room the font's own metrics may
// ask for.
constexpr double kLine = 1.0;
// Leaves the factor unset, so TextStyle::lineHeight() falls back to the font's metrics.
constexpr std::nullopt_t kNoLine = std::nullopt;
}

TextStyle StyleRes::make(QRgb argb, double designSize, const QString& family,
                         std::optional<double> height) {
    // The exact size is kept next to the font, which takes only whole pixels. In a window 1440
    // wide, 14 scales to 10.5: the font gets 11 pixels, while a line height of factor 1 stays
    // 10.5.
    const double size = su::sp(designSize);
    return TextStyle{QColor::fromRgba(argb), AppFonts::font(family, size), size, height};
}

StrutStyle StyleRes::strut(double designSize) { return StrutStyle{su::sp(designSize), kLine, true}; }

QLabel* StyleRes::label(const QString& text, QRgb argb, double designSize, const QString& family, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    // Applied once, with no link to later unit changes; an owner that outlives a resize has to
    // apply a fresh style. The line height is not carried over to the label.
    make(argb, designSize, family).applyTo(label);
    return label;
}

TextStyle StyleRes::c_222222_14_hm() { return make(AppColors::kMainText, 14, kRegular, kNoLine); }
TextStyle StyleRes::c_222222_14_m() { return make(AppColors::kMainText, 14, kMedium, kLine); }
TextStyle StyleRes::c_222222_16_b() { return make(AppColors::kMainText, 16, kBold, kLine); }
TextStyle StyleRes::c_222222_16_m() { return make(AppColors::kMainText, 16, kMedium, kLine); }
TextStyle StyleRes::c_222222_16_r() { return make(AppColors::kMainText, 16, kRegular, kNoLine); }
TextStyle StyleRes::c_222222_24_b() { return make(AppColors::kMainText, 24, kBold, kLine); }
// The alpha is hexadecimal, not a percentage: 0x30 is 48 of 255, about 19 % opaque.
TextStyle StyleRes::c_30222222_14() { return make(AppColors::withAlpha(AppColors::kMainText, 0x30), 14, kRegular, kNoLine); }
TextStyle StyleRes::c_4CC9FF_12_m() { return make(0xFF4CC9FF, 12, kMedium, kNoLine); }
TextStyle StyleRes::c_4FDF5D_12_m() { return make(0xFF4FDF5D, 12, kMedium, kNoLine); }
TextStyle StyleRes::c_4FDF5D_14_r() { return make(0xFF4FDF5D, 14, kRegular, kNoLine); }
// 0x50 is 80 of 255, about 31 % opaque.
TextStyle StyleRes::c_50222222_14_r() { return make(AppColors::withAlpha(AppColors::kMainText, 0x50), 14, kRegular, kNoLine); }
TextStyle StyleRes::c_63BF2F_14_r() { return make(AppColors::kSuccess, 14, kRegular, kNoLine); }
TextStyle StyleRes::c_999999_12_r() { return make(AppColors::kSecondaryText, 12, kRegular, kLine); }
TextStyle StyleRes::c_999999_14_hm() { return make(AppColors::kSecondaryText, 14, kRegular, kNoLine); }
TextStyle StyleRes::c_999999_14_r() { return make(AppColors::kSecondaryText, 14, kRegular, kLine); }
TextStyle StyleRes::c_FF3657_12_m() { return make(AppColors::kError, 12, kMedium, kNoLine); }
TextStyle StyleRes::c_FF3657_14_r() { return make(AppColors::kError, 14, kRegular, kNoLine); }
TextStyle StyleRes::c_FF4FA7_12_m() { return make(0xFFFF4FA7, 12, kMedium, kNoLine); }
TextStyle StyleRes::c_FF607A_12_m() { return make(0xFFFF607A, 12, kMedium, kNoLine); }
TextStyle StyleRes::c_FF6900_12_r() { return make(0xFFFF6900, 12, kRegular, kNoLine); }
TextStyle StyleRes::c_FFC640_12_m() { return make(0xFFFFC640, 12, kMedium, kNoLine); }
TextStyle StyleRes::c_theme_14_m() { return make(AppColors::kTheme, 14, kMedium, kNoLine); }
TextStyle StyleRes::c_theme_14_r() { return make(AppColors::kTheme, 14, kRegular, kNoLine); }

StrutStyle StyleRes::f_12_strut() { return strut(12); }
StrutStyle StyleRes::f_14_strut() { return strut(14); }
StrutStyle StyleRes::f_16_strut() { return strut(16); }
StrutStyle StyleRes::f_24_strut() { return strut(24); }
