#pragma once

#include <vector>

// Escape counts computed with MPFR, independently of the program's arithmetic: every
// intermediate correctly rounded to a 64-bit significand, every stored value to a double.
namespace MpfrReference {

int escapeCount(int dx, int dy);

// Counts for every offset in [-radius, radius]², row-major from (-radius, -radius); computed on
// all cores, since the whole square takes a few seconds of MPFR arithmetic.
std::vector<int> escapeCountSquare(int radius);

// The start value dx × step, rounded to 64 bits and then to a double.
double startValue(int offset);

} // namespace MpfrReference
