/*
 * Draws a fixed text on a rounded ground that it paints itself, with font and paddings reapplied
 * whenever ScreenUtil reports a change.
 */
#include "common/widget/trial_badge.h"

#include "common/app_fonts.h"
#include "common/style_res.h"

#include <QPainter>

using namespace TrialBadgeStyle;

TrialBadge::TrialBadge(QWidget* parent) : QLabel(kText, parent) {
    setObjectName(QStringLiteral("trialBadge"));
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &TrialBadge::applySizes);
}

void TrialBadge::applySizes() {
    StyleRes::make(kTextColor, kFontSize.value, AppFonts::kRegular).applyTo(this);
    setContentsMargins(kPaddingX.px(), kPaddingY.px(), kPaddingX.px(), kPaddingY.px());
}

// The inner block ends the first painter before QLabel opens its own, because a widget can have
// only one active painter. The ground goes first so that the text lies on top.
void TrialBadge::paintEvent(QPaintEvent* event) {
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(kGround));
        p.drawRoundedRect(QRectF(rect()), kRadius.scaled(), kRadius.scaled());
    }
    QLabel::paintEvent(event);
}
