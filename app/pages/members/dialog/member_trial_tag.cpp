/*
 * Builds the trial tag by handing the numbers of kLook to the shared MemberTag widget, so the look
 * is changed there and not here. The ground 0x15FF6900 has alpha 0x15, 21 of 255, which fromRgba
 * keeps, giving a faint tint.
 */
#include "pages/members/dialog/member_trial_tag.h"

#include "common/style_res.h"
#include "pages/members/provider/member_tag.h"

MemberTag* MemberTrialTag::create(QWidget* parent) {
    // The tag scales its own lengths, so it takes them in design pixels.
    auto* tag = new MemberTag({.text = QStringLiteral("体验"),
                               .style = &StyleRes::c_FF6900_12_r,
                               .background = QColor::fromRgba(kLook.ground),
                               .radius = kLook.radius.value,
                               .paddingX = kLook.paddingX.value,
                               .paddingY = kLook.paddingY.value,
                               .margin = {.left = kLook.gap.value}},
                              parent);
    tag->setObjectName(QStringLiteral("trialTag"));
    return tag;
}
