// Forced into the C++20 files of a fuzz target that reads qpdf: clang 14
// refuses qpdf 11's JSON.hh in C++20 (a vector of the class it is still
// declaring), and nothing fuzzed uses qpdf's JSON, so it stays declared only.
#pragma once
#define JSON_HH
class JSON;
