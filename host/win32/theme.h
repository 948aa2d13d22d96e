#pragma once
// The title bar follows the user's light or dark app setting.

#include <windows.h>

// Reads "AppsUseLightTheme"; when it cannot be read the title bar keeps
// the system default. Returns whether dark mode was switched on.
bool ApplyTheme(HWND window);
