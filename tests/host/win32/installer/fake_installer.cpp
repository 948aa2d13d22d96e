// Stands for a downloaded installer: leaves "<own path>.ran" behind.
#include <windows.h>
#include <string>

int wmain() {
    wchar_t self[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    // A return equal to MAX_PATH means the path was cut short, so it is refused like the 0 of a
    // failed call.
    if (n == 0 || n == MAX_PATH) return 1;
    const std::wstring marker = std::wstring(self) + L".ran";
    HANDLE f = CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return 1;
    CloseHandle(f);
    return 0;
}
