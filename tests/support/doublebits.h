#pragma once

#include <bit>
#include <cstdint>

// A double's bit pattern, for comparisons that must be exact: Qt Test compares doubles fuzzily,
// and -0.0 == 0.0 besides.
inline std::uint64_t bitsOf(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}
