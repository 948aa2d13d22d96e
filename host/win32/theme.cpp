/*
 * Copies the user's app theme setting to the window's title bar once per call; a later change of
 * the setting needs another call.
 */
#include "theme.h"

#include <dwmapi.h>

namespace {
// Named by its value: older SDK headers lack it.
constexpr DWORD kUseImmersiveDarkMode = 20;
}

bool ApplyTheme(HWND window) {
    DWORD light = 1;
    DWORD size = sizeof light;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size) != ERROR_SUCCESS)
        return false;
    // A stored 0 gives TRUE, a stored 1 FALSE.
    const BOOL dark = light == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &dark, sizeof dark);
    return dark == TRUE;
}
