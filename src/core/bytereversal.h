#pragma once

#include <cstdint>
#include <span>

// std::reverse_copy for bytes, a whole vector register at a time where the CPU can: half of every
// picture's counts are the mirror images of rows counted before, copied this way. The compiler
// copies std::reverse_copy's bytes one at a time. Every way gives std::reverse_copy's bytes.
namespace ByteReversal {

// Slowest first.
enum class Way {
    Words, // eight bytes at a time, through a byte swap
    Shuffles16, // sixteen at a time: SSSE3's byte shuffle, or WebAssembly SIMD's
    Shuffles32, // thirty-two at a time: AVX2's byte shuffle and lane swap
};

// The ways this CPU runs, fastest first; Words is always last.
std::span<const Way> availableWays();
const char *name(Way way);

// out[i] = last[-1 - i] for i = 0 .. last - first - 1: the bytes first .. last - 1 in reverse
// order, through the fastest way or through the given one, which must be available. The two
// ranges must not overlap.
void reverseCopy(const std::uint8_t *first, const std::uint8_t *last, std::uint8_t *out);
void reverseCopy(Way way, const std::uint8_t *first, const std::uint8_t *last, std::uint8_t *out);

} // namespace ByteReversal
