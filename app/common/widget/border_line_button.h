#pragma once
// The outlined button: white, a thin coloured border and a centred label in
// the same colour. By default the refund button: theme blue, "退费" in the
// theme's medium style. Width and height are logical pixels.

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/design_units.h"
#include "common/widget/tap_area.h"

class BorderLineButton : public Tappable {
    Q_OBJECT
public:
    static constexpr design::W kBorderWidth{1};
    static constexpr design::R kRadius{4};
    static inline const QString kText = QStringLiteral("退费");

    struct Look {
        QString text = kText;
        QRgb color = AppColors::kTheme;
        design::R radius = kRadius;
        design::Sp fontSize{14};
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
