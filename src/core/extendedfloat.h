#pragma once

#include <cstdint>

// Binary floating point with a 64-bit significand, rounding to nearest with ties to even after
// every operation: the arithmetic of the x87 "extended" format, done in integers so that it gives
// the same bits on every compiler and CPU, whatever their own long double is. The exponent range
// is wider than x87's; the escape-time values never come near either limit.
class ExtendedFloat
{
public:
    constexpr ExtendedFloat() = default;
    ExtendedFloat(double value); // exact
    ExtendedFloat(int value); // exact

    // significand × 2^exponent, rounded once if the significand does not fit 64 bits exactly
    static ExtendedFloat fromParts(bool negative, std::uint64_t significand, int exponent);

    explicit operator double() const; // rounded to nearest, ties to even

    bool isZero() const { return m_significand == 0; }
    bool isNegative() const { return m_negative; }
    std::uint64_t significand() const { return m_significand; }
    int exponent() const { return m_exponent; }

    friend ExtendedFloat operator+(const ExtendedFloat &a, const ExtendedFloat &b);
    friend ExtendedFloat operator-(const ExtendedFloat &a, const ExtendedFloat &b);
    friend ExtendedFloat operator*(const ExtendedFloat &a, const ExtendedFloat &b);
    friend bool operator<(const ExtendedFloat &a, const ExtendedFloat &b);
    friend bool operator==(const ExtendedFloat &a, const ExtendedFloat &b) = default;

private:
    // Invariant: zero, or the top bit of m_significand is set. Zero is always positive here; the
    // sign of a zero never changes an escape count.
    bool m_negative = false;
    int m_exponent = 0; // value = m_significand × 2^m_exponent
    std::uint64_t m_significand = 0;
};
