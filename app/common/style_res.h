#pragma once
// The client's named text styles: c_<colour>_<size>_<weight> and
// f_<size>_strut. The colour is RRGGBB (opaque), AARRGGBB, or "theme";
// r / m / b are the regular, medium and bold families, "hm" a regular style
// without line height. Each call measures the current screen units, so a
// style read after a resize is already rescaled.

#include "common/text_style.h"

class QLabel;

class StyleRes {
public:
    StyleRes() = delete;

    static TextStyle c_222222_14_hm();
    static TextStyle c_222222_14_m();
    static TextStyle c_222222_16_b();
    static TextStyle c_222222_16_m();
    static TextStyle c_222222_16_r();
    static TextStyle c_222222_24_b();
    static TextStyle c_30222222_14();
    static TextStyle c_4CC9FF_12_m();
    static TextStyle c_4FDF5D_12_m();
    static TextStyle c_4FDF5D_14_r();
    static TextStyle c_50222222_14_r();
    static TextStyle c_63BF2F_14_r();
    static TextStyle c_999999_12_r();
    static TextStyle c_999999_14_hm();
    static TextStyle c_999999_14_r();
    static TextStyle c_FF3657_12_m();
    static TextStyle c_FF3657_14_r();
    static TextStyle c_FF4FA7_12_m();
    static TextStyle c_FF607A_12_m();
    static TextStyle c_FF6900_12_r();
    static TextStyle c_FFC640_12_m();
    static TextStyle c_theme_14_m();
    static TextStyle c_theme_14_r();

    static StrutStyle f_12_strut();
    static StrutStyle f_14_strut();
    static StrutStyle f_16_strut();
    static StrutStyle f_24_strut();

    // A style from its parts, sizes in design pixels (scaled with sp).
    static TextStyle make(QRgb argb, double designSize, const QString& family,
                          std::optional<double> height = std::nullopt);
    static StrutStyle strut(double designSize);
    // A label in make()'s style at the current units. Its text is plain:
    // a name or note from outside is never read as markup.
    static QLabel* label(const QString& text, QRgb argb, double designSize, const QString& family,
                         QWidget* parent = nullptr);
};
