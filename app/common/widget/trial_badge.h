#pragma once
// The small "体验" badge of a trial course: orange text on pale orange. Its
// sizes follow a change of the screen units.

#include "common/design_units.h"

#include <QLabel>

namespace TrialBadgeStyle {
inline constexpr design::Sp kFontSize{12};
inline constexpr design::W kPaddingX{6};
inline constexpr design::H kPaddingY{2};
inline constexpr design::R kRadius{2};
inline constexpr QRgb kTextColor = 0xFFFF6900;
inline constexpr QRgb kGround = 0x15FF6900;
inline const QString kText = QStringLiteral("体验");
}

class TrialBadge : public QLabel {
    Q_OBJECT
public:
    explicit TrialBadge(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applySizes();
};
