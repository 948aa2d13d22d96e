/*
 * Lets callers query the primary screen's geometry and scale through an abstract plug-in.
 */
#pragma once
// The screen information plug-in.

#include "platform/plugin_registry.h"

#include <QRect>

class ScreenInfo : public Plugin {
public:
    virtual QRect primaryScreenGeometry() const = 0;
    virtual double primaryScreenScale() const = 0;
};
