/*
 * Asks Qt for the primary screen on each call; without one, the geometry is empty and the scale
 * 1.0.
 */
#include "plugins/screen_info_plugin.h"

#include <QGuiApplication>
#include <QScreen>

QRect ScreenInfoPlugin::primaryScreenGeometry() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

double ScreenInfoPlugin::primaryScreenScale() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}
