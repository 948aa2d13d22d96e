#pragma once
// Numbers as files and wire formats write them: PDF (the merge's content
// and the host's spool), IPP option values. Never through the C library's
// locale, which Qt sets from the environment: under a decimal-comma locale
// (German, French, Russian...) printf writes "595,5", which PDF reads as two
// numbers. Header-only on std::to_chars, which reads no locale, so that the
// host and the client's modules share it without linking anything.

#include <charconv>
#include <cstdint>
#include <string>

namespace plain_number {

inline std::string integer(long long value) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// `value` with `width` digits at least, zeros in front.
inline std::string padded(unsigned long long value, int width) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    std::string digits(text, end);
    if (int(digits.size()) < width) digits.insert(0, size_t(width - int(digits.size())), '0');
    return digits;
}

// `value` with a period before at most `decimals` decimals, none of them a
// trailing zero, and no "-0".
inline std::string real(double value, int decimals = 4) {
    char text[352];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    std::string s(text, result.ptr);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

}
