/*
 * Implements the WindowManager interface for one HostWindow, handed over at construction and
 * reached by the overrides through a single guarded pointer, the only state kept here.
 */
#pragma once
// Window management on a Qt top-level widget.

#include "platform/window_manager.h"

#include <QPointer>

class HostWindow;

class WindowManagerPlugin : public WindowManager {
public:
    explicit WindowManagerPlugin(HostWindow* window);

    // Nothing to set up: the window already arrives through the constructor.
    void ensureInitialized() override {}
    void waitUntilReadyToShow(std::function<void()> ready) override;
    void setTitleBarStyle(TitleBarStyle style, bool windowButtonVisible) override;
    bool isFullScreen() const override;
    void setFullScreen(bool on) override;
    bool isMaximized() const override;
    void maximize() override;
    void unmaximize() override;
    bool isMinimized() const override;
    void minimize() override;
    void restore() override;
    void setSize(QSize size) override;
    void center() override;
    void setBackgroundColor(QColor color) override;
    void show() override;
    void focus() override;
    void setResizable(bool on) override;
    void setMovable(bool on) override;
    void setTitle(const QString& title) override;
    void destroy() override;
    void setPreventClose(bool on) override;
    void setCloseListener(std::function<void()> onCloseRequested) override;

private:
    // Not owned: QPointer turns null by itself once the window is destroyed, so a call arriving
    // after that must test it before use.
    QPointer<HostWindow> _window;
};
