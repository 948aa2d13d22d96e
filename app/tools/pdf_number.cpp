#include "tools/pdf_number.h"

#include "tools/plain_number.h"

#include <algorithm>
#include <cmath>

namespace {

// Readers hold reals in single precision; past this nothing is drawn
// anywhere that prints.
constexpr double kLargest = 1e9;

}

std::string pdfNumber(double value) {
    if (!std::isfinite(value)) return "0";
    return plain_number::real(std::clamp(value, -kLargest, kLargest), 3);
}
