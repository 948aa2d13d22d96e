/*
 * Each conversion runs twice: the first call measures and returns 0 for invalid input, the second
 * fills a string of that size.
 */
#include "utf16.h"

#include <windows.h>

std::string Utf16ToUtf8(const wchar_t* text) {
    if (!text) return {};
    const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    // The length counts the terminating NUL, which the result leaves out.
    if (length <= 1) return {};
    std::string out(static_cast<size_t>(length - 1), '\0');
    // The NUL is written too, over the string's own terminator: "ab" measures 3, and `out` has
    // size 2.
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, out.data(), length, nullptr, nullptr) != length)
        return {};
    return out;
}

std::string Utf16ToUtf8(const std::wstring& text) { return Utf16ToUtf8(text.c_str()); }

std::wstring Utf8ToUtf16(const std::string& text) {
    // The API refuses a size of 0, so empty text is answered here.
    if (text.empty()) return {};
    // With the size given, no NUL is counted.
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0);
    if (length <= 0) return {};
    std::wstring out(static_cast<size_t>(length), L'\0');
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), out.data(),
                            length) != length)
        return {};
    return out;
}
