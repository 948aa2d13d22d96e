/*
 * Declares the Qt-backed answers to questions about the primary screen.
 */
#pragma once

#include "platform/screen_info.h"

class ScreenInfoPlugin : public ScreenInfo {
public:
    QRect primaryScreenGeometry() const override;
    double primaryScreenScale() const override;
};
