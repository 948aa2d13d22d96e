#pragma once
// Conversions between the UTF-16 texts of Windows and the UTF-8 texts of
// the channels.

#include <string>

// No text, an empty text or one that is no valid UTF-16 (an unpaired
// surrogate) gives the empty text.
std::string Utf16ToUtf8(const wchar_t* text);
std::string Utf16ToUtf8(const std::wstring& text);
// Invalid UTF-8 gives the empty text.
std::wstring Utf8ToUtf16(const std::string& text);
