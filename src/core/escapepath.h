#pragma once

#include "cpufeatures.h"

#include <cstdint>

// One build of the escape-count kernel, as both the builds themselves (the table CMake generates
// from its list of paths) and the choice among them (escapekernel.h) name it.

namespace EscapeKernel {

inline constexpr std::uint8_t uncertain = 0xff;

// Counts for count consecutive columns of one row: startRe[i] and startIm are the exact start
// values, each of magnitude below 11. Writes a count from 0 to the step limit, or `uncertain`, to
// counts[i], and returns how many are `uncertain`.
using CountRow = int (*)(const double *startRe, double startIm, int count, std::uint8_t *counts);

// One build of the kernel for one instruction set.
struct Path
{
    const char *name;
    // The CPU features it is built for, none for the build's baseline, and the family of cores
    // it is meant for, where it is measured to be faster there only.
    CpuFeatures needs;
    int lanes;
    CountRow countRow;
    // The file it is built from, countrow_<path>.cpp, as the build's list of paths names it.
    const char *source;
};

} // namespace EscapeKernel
