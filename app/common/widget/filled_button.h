#pragma once
// A push button drawn as a filled box with rounded corners and a centred
// text, the one look of the screens' save, add, confirm and install buttons.
// Sizes are design pixels (or plain logical pixels where a screen is not
// scaled); the button re-applies them when the screen units change.

#include "common/app_colors.h"
#include "common/app_fonts.h"

#include <QPushButton>
#include <QSizeF>

class FilledButton : public QPushButton {
    Q_OBJECT
public:
    struct Look {
        QRgb fill = AppColors::kTheme;
        QRgb text = 0xFFFFFFFF;
        double radius = 6;          // r
        double fontSize = 16;       // sp; 0 leaves the font to the caller
        QString family = AppFonts::kRegular;  // empty: the application's font
        QSizeF size;                // w by h; empty leaves the size to the caller
        double paddingY = 0;        // h, above and below the text
        QString icon;               // an asset drawn before the text
        double iconSide = 0;        // w by w
        bool designPixels = true;   // false: the numbers above are logical pixels
    };

    FilledButton(const QString& text, Look look, QWidget* parent = nullptr);

    const Look& look() const { return _look; }
    // The same button in another fill (an idle and a ready state, say).
    void setFill(QRgb fill);
    // Another look altogether, for owners that size the button themselves.
    void setLook(Look look);

private:
    void applySizes();

    Look _look;
};
