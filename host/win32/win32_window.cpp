/*
 * Opens a top-level window for an object, routes the window's messages back to that object and
 * keeps a child window filling the client area. OpenWindow hands `this` to CreateWindowExW,
 * StaticWindowProc stores it on the window at WM_NCCREATE, and later messages reach
 * HandleWindowMessage through it. Closing can start in CloseWindow or with WM_DESTROY, and each
 * leads into the other, so `_window` is cleared before either goes on. The objects share one
 * window class, tracked by two statics.
 */
#include "win32_window.h"

#include "theme.h"

namespace {

constexpr int kIconId = 101;

// Per-monitor DPI where the system has it, else the desktop's.
UINT dpiOfMonitor(HMONITOR monitor) {
    using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    // Zero means no answer yet: a missing library, a missing export or a failed call leaves it
    // zero and leads to the desktop's value below.
    UINT dpi = 0;
    if (HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        if (auto get = reinterpret_cast<GetDpiForMonitorFn>(
                reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))) {
            UINT y = 0;
            if (get(monitor, 0 /* effective DPI */, &dpi, &y) != S_OK) dpi = 0;
        }
        FreeLibrary(shcore);
    }
    if (dpi == 0) {
        HDC screen = GetDC(nullptr);
        dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSX));
        ReleaseDC(nullptr, screen);
    }
    return dpi ? dpi : 96;
}

}

int Win32Window::activeWindows = 0;
bool Win32Window::classRegistered = false;

// 96 DPI is scale 1, so a monitor at 144 DPI gives 1.5.
double ScaleFactorAt(POINT point) {
    return dpiOfMonitor(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST)) / 96.0;
}

// Right and bottom start from the already cut left and top, so the origin's fraction doesn't
// change the size: at scale 1.25, x 10 and width 1280 give left 12 (from 12.5) and right 12 + 1600
// = 1612.
RECT ScaleWindowRect(POINT origin, SIZE size, double scale) {
    const LONG left = static_cast<LONG>(origin.x * scale);
    const LONG top = static_cast<LONG>(origin.y * scale);
    return RECT{left, top, left + static_cast<LONG>(size.cx * scale), top + static_cast<LONG>(size.cy * scale)};
}

void EnableNonClientDpiScalingFor(HWND window) {
    using EnableFn = BOOL(WINAPI*)(HWND);
    HMODULE user32 = LoadLibraryExW(L"user32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!user32) return;
    if (auto enable = reinterpret_cast<EnableFn>(
            reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling"))))
        enable(window);
    FreeLibrary(user32);
}

Win32Window::Win32Window() { ++activeWindows; }

Win32Window::~Win32Window() {
    // The count is of objects, not of open windows. It drops before CloseWindow, which looks for
    // zero. The derived part is already gone here, so the base OnWindowDestroyed runs.
    --activeWindows;
    CloseWindow();
}

bool Win32Window::OpenWindow(const wchar_t* title, POINT origin, SIZE size) {
    CloseWindow();
    if (!classRegistered) {
        WNDCLASSW wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = StaticWindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hIcon = LoadIconW(wc.hInstance, MAKEINTRESOURCEW(kIconId));
        wc.lpszClassName = className();
        if (!RegisterClassW(&wc)) return false;
        classRegistered = true;
    }
    const RECT r = ScaleWindowRect(origin, size, ScaleFactorAt(origin));
    HWND window = CreateWindowExW(0, className(), title, WS_OVERLAPPEDWINDOW, r.left, r.top, r.right - r.left,
                                  r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window) return false;
    ApplyTheme(window);
    return OnWindowCreated();
}

void Win32Window::CloseWindow() {
    // Runs even when no window is open, and again from WM_DESTROY, so an override must bear
    // repeated calls.
    OnWindowDestroyed();
    if (_window) {
        HWND window = _window;
        _window = nullptr;
        DestroyWindow(window);
    }
    if (activeWindows == 0 && classRegistered) {
        UnregisterClassW(className(), GetModuleHandleW(nullptr));
        classRegistered = false;
    }
}

void Win32Window::AttachContent(HWND content) {
    _content = content;
    SetParent(content, _window);
    RECT frame;
    GetClientRect(_window, &frame);
    MoveWindow(content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
    SetFocus(content);
}

// ShowWindow tells whether the window was visible before, so the first showing of a hidden window
// returns false although it worked.
bool Win32Window::ShowNormal() { return ShowWindow(_window, SW_SHOWNORMAL) != 0; }

LRESULT CALLBACK Win32Window::StaticWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        auto* self = static_cast<Win32Window*>(create->lpCreateParams);
        // Messages that come before this one find no pointer and get the default handling.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        EnableNonClientDpiScalingFor(window);
        self->_window = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    if (auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        return self->HandleWindowMessage(window, message, wparam, lparam);
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_DESTROY:
        // DestroyWindow runs this too; the window must not be destroyed twice.
        _window = nullptr;
        // Messages still to come during destruction, such as WM_NCDESTROY, then bypass the object.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        CloseWindow();
        if (_exitOnClose) PostQuitMessage(0);
        return 0;
    case WM_DPICHANGED: {
        const auto* r = reinterpret_cast<const RECT*>(lparam);
        SetWindowPos(window, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE:
        if (_content) {
            RECT frame;
            GetClientRect(window, &frame);
            MoveWindow(_content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
        }
        return 0;
    case WM_ACTIVATE:
        if (_content) SetFocus(_content);
        return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        ApplyTheme(window);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}
