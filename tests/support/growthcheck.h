#pragma once

#include "stepprobe.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

// The growth g by which the kernel's bound is multiplied each step must exceed 2|z| + E by 2^-41
// (the derivation at the head of kernel.h, [step]). Held at states crafted so that a weaker term
// of g breaks it, through one step of a path's own kernel (StepProbe). Each state lies on an
// axis, so that |z| is the coordinate itself and 2|z| + E + 2^-41 is exact in doubles: the check
// needs neither MPFR nor any rounding of its own, and runs as well on the builds for other CPUs.
namespace GrowthCheck {

struct State
{
    const char *name;
    double re, im;
};

// At |z| = 1, |z|² + 1 = 2|z|: d + 17 stands for 2|z| with nothing to spare, and here d,
// -15 + 2^-51 exactly, rounds down to -15 on every path that rounds to doubles, so that only
// the 2^-40 above it keeps g above 2|z|. At the largest |z| a test meets, just below 4² + |c|,
// the cap on g, where a path has one, must still lie above 2|z|, 33.32.
inline constexpr State states[] = {
    { "|z| = 1 + 2^-52, where d rounds down", 1 + 0x1p-52, 0.0 },
    { "|z| = 16.66, the largest a test meets", 16.66, 0.0 },
    { "|z| = 3.99, the last step inside", 0.0, 3.99 },
};

// A power of two, so that g E and g E + 2^-44 are exact and E' gives g back exactly.
inline constexpr double bound = 0.25;
inline constexpr double stepError = 0x1p-44;

// What falls short on this path, a line each; nothing when every state holds.
inline std::vector<std::string> shortfalls(const StepProbe &probe)
{
    std::vector<std::string> failures;
    for (const State &state : states) {
        const double need = 2 * std::fabs(state.re + state.im) + bound + 0x1p-41;
        const double growth = (probe.boundAfterStep(state.re, state.im, bound) - stepError) / bound;
        if (!(growth >= need)) {
            char line[200];
            std::snprintf(line, sizeof line, "%s, %s: g falls %.3g short of 2|z| + E + 2^-41",
                          probe.name, state.name, need - growth);
            failures.push_back(line);
        }
    }
    return failures;
}

} // namespace GrowthCheck
