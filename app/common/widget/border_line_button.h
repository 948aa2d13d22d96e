#pragma once
// The outlined button: white, a thin coloured border and a centred label in
// the same colour. By default the refund button: theme blue, "退费" in the
// theme's medium style. Width and height are logical pixels.

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/widget/tap_area.h"

class BorderLineButton : public Tappable {
    Q_OBJECT
public:
    static constexpr double kBorderWidth = 1;  // w
    static constexpr double kRadius = 4;       // r
    static inline const QString kText = QStringLiteral("退费");

    // Lengths in design pixels.
    struct Look {
        QString text = kText;
        QRgb color = AppColors::kTheme;
        double radius = kRadius;     // r
        double fontSize = 14;        // sp
        QString family = AppFonts::kMedium;
    };

    BorderLineButton(double width, double height, std::function<void()> onTap, QWidget* parent = nullptr);
    BorderLineButton(Look look, double width, double height, std::function<void()> onTap, QWidget* parent = nullptr);
    void setButtonSize(double width, double height);
    QString text() const { return _look.text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look _look;
};
