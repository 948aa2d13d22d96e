#pragma once
// The outlined refund button: white, a thin theme-blue border, "退费" in
// the theme's medium style. Width and height are logical pixels.

#include "common/widget/tap_area.h"

class BorderLineButton : public Tappable {
    Q_OBJECT
public:
    static constexpr double kBorderWidth = 1;  // w
    static constexpr double kRadius = 4;       // r
    static inline const QString kText = QStringLiteral("退费");

    BorderLineButton(double width, double height, std::function<void()> onTap, QWidget* parent = nullptr);
    void setButtonSize(double width, double height);

protected:
    void paintEvent(QPaintEvent* event) override;
};
