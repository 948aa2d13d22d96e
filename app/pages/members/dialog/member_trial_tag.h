#pragma once
// The orange "体验" tag that follows the course name of a trial enrolment
// on the refund and scheduling panels.

#include "common/design_units.h"

#include <QRgb>

class MemberTag;
class QWidget;

namespace MemberTrialTag {
struct Look {
    design::W gap{6};  // before the tag
    design::W paddingX{4};
    design::H paddingY{1};
    design::R radius{3};
    QRgb ground = 0x15FF6900;
};
inline constexpr Look kLook{};

// Named "trialTag".
MemberTag* create(QWidget* parent);
}
