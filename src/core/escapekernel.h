#pragma once

#include "escapepath.h"

#include <span>

// Escape counts for a run of grid points, computed many at a time in vector registers.
//
// The fast paths iterate in plain double arithmetic and carry a rigorous bound on how far their
// orbit can be from the orbit of the exact arithmetic (64-bit significand, rounded after every
// operation). A count is reported only when every escape test along the way is decided the same
// way by both orbits; otherwise the point is marked `uncertain` for the exact scalar code.
namespace EscapeKernel {

// Every path this build has, fastest first; the last is the portable 8-lane form, there to be
// checked on every CPU, not chosen.
std::span<const Path *const> builtPaths();
// Whether this CPU has every feature the path needs.
bool cpuRuns(const Path &path);
// The built paths this CPU runs, in the same order.
std::span<const Path> availablePaths();
// What the program draws with: the first of them.
const Path &fastestPath();

} // namespace EscapeKernel
