#pragma once

#include "cpufeatures.h"

#include <cstdint>
#include <span>

// std::reverse_copy for bytes, a whole vector register at a time where the CPU can: half of every
// picture's counts are the mirror images of rows counted before, copied this way. The compiler
// copies std::reverse_copy's bytes one at a time. Every path gives std::reverse_copy's bytes.
namespace ByteReversal {

// out[i] = last[-1 - i] for i = 0 .. last - first - 1: the bytes first .. last - 1 in reverse
// order. The two ranges must not overlap.
using ReverseCopy
    = void (*)(const std::uint8_t *first, const std::uint8_t *last, std::uint8_t *out);

// One build of the copy, for the CPU features it needs.
struct Path
{
    const char *name;
    CpuFeatures needs;
    ReverseCopy reverseCopy;
};

// Every path this build has, fastest first; eight bytes at a time, which every CPU runs, is last.
std::span<const Path *const> builtPaths();
// Those this CPU runs, in the same order.
std::span<const Path *const> availablePaths();

// Through the fastest path this CPU runs.
void reverseCopy(const std::uint8_t *first, const std::uint8_t *last, std::uint8_t *out);

} // namespace ByteReversal
