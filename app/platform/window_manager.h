#pragma once
// The desktop window manager plug-in: the operations the client applies to
// its native window. Calls complete before they return; the host runs them
// on the UI thread.

#include "platform/plugin_registry.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <functional>

class WindowManager : public Plugin {
public:
    enum class TitleBarStyle { Normal, Hidden };

    virtual void ensureInitialized() = 0;
    // Runs `ready` once the native window can be shown.
    virtual void waitUntilReadyToShow(std::function<void()> ready) = 0;

    virtual void setTitleBarStyle(TitleBarStyle style, bool windowButtonVisible) = 0;
    virtual bool isFullScreen() const = 0;
    virtual void setFullScreen(bool on) = 0;
    virtual bool isMaximized() const = 0;
    virtual void maximize() = 0;
    virtual void unmaximize() = 0;
    virtual bool isMinimized() const = 0;
    virtual void minimize() = 0;
    virtual void restore() = 0;
    virtual void setSize(QSize size) = 0;
    virtual void center() = 0;
    virtual void setBackgroundColor(QColor color) = 0;
    virtual void show() = 0;
    virtual void focus() = 0;
    virtual void setResizable(bool on) = 0;
    virtual void setMovable(bool on) = 0;
    virtual void setTitle(const QString& title) = 0;
    virtual void destroy() = 0;
    // While on, a close request of the system is not carried out but
    // reported to the close listener.
    virtual void setPreventClose(bool on) = 0;
    virtual void setCloseListener(std::function<void()> onCloseRequested) = 0;
};
