#include "tools/pdf_number.h"

#include <charconv>
#include <cmath>

namespace {

// Readers hold reals in single precision; past this nothing is drawn
// anywhere that prints.
constexpr double kLargest = 1e9;

}

std::string pdfNumber(double value) {
    if (!std::isfinite(value)) return "0";
    if (value > kLargest) value = kLargest;
    if (value < -kLargest) value = -kLargest;
    // std::to_chars never reads the locale.
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
    std::string out(text, end.ptr);
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    if (out == "-0") out = "0";
    return out;
}
