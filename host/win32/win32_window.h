#pragma once
// A top-level Win32 window sized in logical pixels and scaled by the DPI of
// the monitor it opens on, with a themed title bar. Content is one child
// window that always fills the client area.

#include <windows.h>

class Win32Window {
public:
    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Created hidden; `origin` and `size` are logical pixels.
    bool OpenWindow(const wchar_t* title, POINT origin, SIZE size);
    void CloseWindow();
    void SetExitOnClose(bool on) { _exitOnClose = on; }
    void AttachContent(HWND content);
    bool ShowNormal();

    HWND handle() const { return _window; }

    static LRESULT CALLBACK StaticWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    static const wchar_t* className() { return L"MANAGER_HOST_WINDOW"; }

protected:
    virtual LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    virtual bool OnWindowCreated() { return true; }
    virtual void OnWindowDestroyed() {}

private:
    HWND _window = nullptr;
    HWND _content = nullptr;
    bool _exitOnClose = false;

    static int activeWindows;
    static bool classRegistered;
};

// The monitor's DPI at `point` (the nearest monitor when it lies on none)
// divided by 96.
double ScaleFactorAt(POINT point);
// Logical origin and size in device pixels, cut to whole numbers.
RECT ScaleWindowRect(POINT origin, SIZE size, double scale);
// Lets caption and frame follow the DPI where the system offers it; looked
// up at run time in the system folder's user32 only.
void EnableNonClientDpiScalingFor(HWND window);
