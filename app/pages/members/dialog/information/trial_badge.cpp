/*
 * Draws a label on a rounded ground: paintEvent() fills the shape first, then lets QLabel draw the
 * text over it.
 */
#include "pages/members/dialog/information/trial_badge.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/style_res.h"

#include <QPainter>

TrialBadge::TrialBadge(QWidget* parent) : QLabel(kText, parent) {
    setObjectName(QStringLiteral("trialBadge"));
    StyleRes::make(kTextColor, kFontSize, AppFonts::kRegular).applyTo(this);
    setAlignment(Qt::AlignCenter);
    setContentsMargins(su::wi(kPaddingX), su::hi(kPaddingY), su::wi(kPaddingX), su::hi(kPaddingY));
    // Fixed in both directions, so a layout does not stretch the badge beyond its text and
    // padding.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The inner block ends this painter before QLabel opens its own on the same widget.
void TrialBadge::paintEvent(QPaintEvent* event) {
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(kGround));
        p.drawRoundedRect(QRectF(rect()), su::r(kRadius), su::r(kRadius));
    }
    QLabel::paintEvent(event);
}
