#pragma once
// A number as PDF content and dictionaries write it: a period before the
// decimals whatever the user's locale is. printf and the C++ streams take
// the decimal sign from the locale, which Qt sets from the environment, so
// a German or French desktop would write "571,38": readers take that for
// two numbers and drop what it draws.

#include <string>

// `value` with at most three decimals, trailing zeros left off; a value
// that is not finite, or past what readers take, is written as 0 or as
// the nearest limit.
std::string pdfNumber(double value);
