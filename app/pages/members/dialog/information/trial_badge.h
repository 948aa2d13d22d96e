#pragma once
// The small "体验" badge of a trial course: orange text on pale orange.

#include <QLabel>

class TrialBadge : public QLabel {
    Q_OBJECT
public:
    static constexpr double kFontSize = 12;   // sp
    static constexpr double kPaddingX = 6;    // w
    static constexpr double kPaddingY = 2;    // h
    static constexpr double kRadius = 2;      // r
    static constexpr QRgb kTextColor = 0xFFFF6900;
    static constexpr QRgb kGround = 0x15FF6900;
    static inline const QString kText = QStringLiteral("体验");

    explicit TrialBadge(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
