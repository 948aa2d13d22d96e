/*
 * Commands append their name and arguments to one list, and those that change state also set a
 * plain field, which the getters read back unrecorded. A test can thus check the order of calls as
 * well as the state they lead to, or set a field directly to begin from a given state.
 */
#pragma once
// A window manager that records every call in order and keeps the state a
// real window would have.

#include "platform/window_manager.h"

#include <QStringList>

class FakeWindowManager : public WindowManager {
public:
    // Bools are written as 1 or 0: setFullScreen(true) adds "setFullScreen(1)".
    QStringList calls;
    bool fullScreen = false, maximized = false, minimized = false;
    bool resizable = true, movable = true, preventClose = false, visible = false, destroyed = false;
    QSize size;
    QString title;
    // Empty until setCloseListener; a test calls it to act out a close request.
    std::function<void()> closeListener;

    void ensureInitialized() override { calls << "ensureInitialized"; }
    // Runs ready before returning, so whatever it calls is listed right after this entry.
    void waitUntilReadyToShow(std::function<void()> ready) override {
        calls << "waitUntilReadyToShow";
        ready();
    }
    void setTitleBarStyle(TitleBarStyle style, bool buttons) override {
        calls << QStringLiteral("setTitleBarStyle(%1,%2)")
                     .arg(style == TitleBarStyle::Hidden ? "hidden" : "normal")
                     .arg(buttons ? "buttons" : "nobuttons");
    }
    bool isFullScreen() const override { return fullScreen; }
    void setFullScreen(bool on) override { calls << QStringLiteral("setFullScreen(%1)").arg(on); fullScreen = on; }
    bool isMaximized() const override { return maximized; }
    // The flags are independent: this leaves minimized and fullScreen as they were.
    void maximize() override { calls << "maximize"; maximized = true; }
    void unmaximize() override { calls << "unmaximize"; maximized = false; }
    bool isMinimized() const override { return minimized; }
    void minimize() override { calls << "minimize"; minimized = true; }
    // A window maximized before it was minimized still reports maximized afterwards.
    void restore() override { calls << "restore"; minimized = false; }
    void setSize(QSize s) override { calls << QStringLiteral("setSize(%1x%2)").arg(s.width()).arg(s.height()); size = s; }
    void center() override { calls << "center"; }
    // Alpha comes first: opaque red is written as #ffff0000.
    void setBackgroundColor(QColor c) override { calls << QStringLiteral("setBackgroundColor(%1)").arg(c.name(QColor::HexArgb)); }
    void show() override { calls << "show"; visible = true; }
    void focus() override { calls << "focus"; }
    void setResizable(bool on) override { calls << QStringLiteral("setResizable(%1)").arg(on); resizable = on; }
    void setMovable(bool on) override { calls << QStringLiteral("setMovable(%1)").arg(on); movable = on; }
    void setTitle(const QString& t) override { calls << QStringLiteral("setTitle(%1)").arg(t); title = t; }
    // Only the flag changes; visible keeps its value.
    void destroy() override { calls << "destroy"; destroyed = true; }
    void setPreventClose(bool on) override { calls << QStringLiteral("setPreventClose(%1)").arg(on); preventClose = on; }
    // Replaces the earlier listener and adds nothing to calls.
    void setCloseListener(std::function<void()> l) override { closeListener = std::move(l); }
};
