/*
 * Carries out window requests on the one HostWindow it was given, mostly as direct QWidget calls.
 * In the methods that test the pointer, a null window makes a request do nothing and a state query
 * answer false. Closing is shared with the window, which stores the prevent flag and the listener;
 * destroy() closes it past both.
 */
#include "plugins/window_manager_plugin.h"

#include "host_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

WindowManagerPlugin::WindowManagerPlugin(HostWindow* window) : _window(window) {}

void WindowManagerPlugin::waitUntilReadyToShow(std::function<void()> ready) {
    // The window exists once the host made it; give the loop one turn so
    // the caller's start-up returns first, as on the platform.
    QTimer::singleShot(0, _window, std::move(ready));
}

void WindowManagerPlugin::setTitleBarStyle(TitleBarStyle style, bool) {
    if (!_window) return;
    // Qt hides a visible window when its flags change, so visibility is read first and restored
    // afterwards.
    const bool visible = _window->isVisible();
    _window->setWindowFlag(Qt::FramelessWindowHint, style == TitleBarStyle::Hidden);
    if (visible) _window->show();
}

bool WindowManagerPlugin::isFullScreen() const { return _window && _window->isFullScreen(); }
void WindowManagerPlugin::setFullScreen(bool on) {
    if (!_window) return;
    on ? _window->showFullScreen() : _window->showNormal();
}
bool WindowManagerPlugin::isMaximized() const { return _window && _window->isMaximized(); }
void WindowManagerPlugin::maximize() {
    if (!_window) return;
    // A fixed-size window cannot grow: lift the limits first.
    _window->setMinimumSize(0, 0);
    _window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (QScreen* screen = _window->screen()) _window->setGeometry(screen->availableGeometry());
    // Adds one bit and keeps the other states, such as full screen.
    _window->setWindowState(_window->windowState() | Qt::WindowMaximized);
}
void WindowManagerPlugin::unmaximize() {
    if (_window) _window->setWindowState(_window->windowState() & ~Qt::WindowMaximized);
}
bool WindowManagerPlugin::isMinimized() const { return _window && _window->isMinimized(); }
void WindowManagerPlugin::minimize() {
    if (_window) _window->setWindowState(_window->windowState() | Qt::WindowMinimized);
}
void WindowManagerPlugin::restore() {
    // Clearing only the minimized bit lets a window that was maximized before come back maximized.
    if (_window) _window->setWindowState(_window->windowState() & ~Qt::WindowMinimized);
}
void WindowManagerPlugin::setSize(QSize size) {
    if (_window) _window->resize(size);
}
void WindowManagerPlugin::center() {
    if (!_window) return;
    QScreen* screen = _window->screen() ? _window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The outer frame is centred, because move() places the frame's corner and not the content's.
    // With a work area of 1920 by 1040 at the origin, a 1280 by 720 frame goes to (320, 160).
    QRect frame = _window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    _window->move(frame.topLeft());
}
void WindowManagerPlugin::setBackgroundColor(QColor color) {
    if (!_window) return;
    // Only the alpha counts: 254 turns translucency on, 255 turns it off.
    _window->setAttribute(Qt::WA_TranslucentBackground, color.alpha() < 255);
}
void WindowManagerPlugin::show() {
    if (_window) _window->show();
}
void WindowManagerPlugin::focus() {
    if (!_window) return;
    _window->raise();
    _window->activateWindow();
}
void WindowManagerPlugin::setResizable(bool on) {
    if (!_window) return;
    if (on) {
        _window->setMinimumSize(0, 0);
        _window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // Pins minimum and maximum to the current size, so setSize() has no effect until the
        // limits are lifted.
        _window->setFixedSize(_window->size());
    }
}
void WindowManagerPlugin::setMovable(bool) {
    // A frameless window has no title bar to drag it by; nothing to change.
}
void WindowManagerPlugin::setTitle(const QString& title) {
    if (_window) _window->setWindowTitle(title);
}
void WindowManagerPlugin::destroy() {
    if (_window) _window->destroyWindow();
}
void WindowManagerPlugin::setPreventClose(bool on) {
    if (_window) _window->setPreventClose(on);
}
void WindowManagerPlugin::setCloseListener(std::function<void()> onCloseRequested) {
    if (_window) _window->setCloseListener(std::move(onCloseRequested));
}
