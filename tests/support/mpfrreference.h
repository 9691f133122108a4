#pragma once

#include <vector>

// Escape counts computed with MPFR, independently of the program's arithmetic: every
// intermediate correctly rounded to a 64-bit significand, every stored value to a double.
namespace MpfrReference {

int escapeCount(int dx, int dy);

// One escape test of the exact code: its re² + im² (64 bits, rounded to a double), and that less
// 16, rounded once.
struct EscapeTest
{
    double distance;
    double modulusSquared;
};

// The tests the exact code makes from the start point (re, im), up to the first outside or the
// step limit's; the count is one less than their number.
std::vector<EscapeTest> escapeTests(double re, double im);

// Counts for every offset in [-radius, radius]², row-major from (-radius, -radius); computed on
// all cores, since the whole square takes a few seconds of MPFR arithmetic.
std::vector<int> escapeCountSquare(int radius);

// The start value dx × step, rounded to 64 bits and then to a double.
double startValue(int offset);

} // namespace MpfrReference
