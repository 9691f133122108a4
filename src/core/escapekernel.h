#pragma once

#include <cstdint>
#include <span>

// Escape counts for a run of grid points, computed many at a time in vector registers.
//
// The fast paths iterate in plain double arithmetic and carry a rigorous bound on how far their
// orbit can be from the orbit of the exact arithmetic (64-bit significand, rounded after every
// operation). A count is reported only when every escape test along the way is decided the same
// way by both orbits; otherwise the point is marked `uncertain` for the exact scalar code.
namespace EscapeKernel {

inline constexpr std::uint8_t uncertain = 0xff;

// Counts for count consecutive columns of one row: startRe[i] and startIm are the exact start
// values. Writes a count from 0 to the step limit, or `uncertain`, to counts[i], and returns
// how many are `uncertain`.
using CountRow = int (*)(const double *startRe, double startIm, int count, std::uint8_t *counts);

struct Path
{
    const char *name;
    CountRow countRow;
};

// The paths this CPU can run, widest first.
std::span<const Path> availablePaths();
const Path &fastestPath();

} // namespace EscapeKernel
