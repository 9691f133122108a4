/*
 * Does 64-bit-significand floating point entirely in integers. Multiplication and addition build a
 * 128-bit intermediate, which roundWide normalises and rounds once before fromParts restores the
 * class invariant. Subtraction is addition with the sign of b flipped. Conversion to double is a
 * separate rounding, to 53 bits or fewer.
 */
#include "extendedfloat.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

// 128-bit unsigned arithmetic in two halves: 32-bit targets have no __int128.
struct Wide
{
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

Wide multiplyWide(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t aLow = a & 0xffffffffu, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xffffffffu, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t highHigh = aHigh * bHigh;
    // Sums three values below 2^32, so it cannot overflow; whatever exceeds 32 bits is the carry
    // into the high half.
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & 0xffffffffu) + (highLow & 0xffffffffu);
    return { highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
             (middle << 32) | (lowLow & 0xffffffffu) };
}

Wide add(Wide a, Wide b)
{
    const std::uint64_t low = a.low + b.low;
    // An unsigned sum that wrapped is smaller than either operand, which reveals the carry.
    return { a.high + b.high + (low < a.low ? 1 : 0), low };
}

Wide subtract(Wide a, Wide b) // requires a >= b
{
    return { a.high - b.high - (a.low < b.low ? 1 : 0), a.low - b.low };
}

bool less(Wide a, Wide b)
{
    return a.high < b.high || (a.high == b.high && a.low < b.low);
}

Wide shiftLeft(Wide a, int count) // 0 <= count < 128
{
    // Shifting a 64-bit value by 64 is undefined, so a count of 0 must not reach the last line,
    // where low would be shifted by 64 - count.
    if (count == 0)
        return a;
    if (count >= 64)
        return { a.low << (count - 64), 0 };
    return { (a.high << count) | (a.low >> (64 - count)), a.low << count };
}

// Shifts right and folds every bit shifted out into bit 0, so that rounding still sees them.
Wide shiftRightSticky(Wide a, int count)
{
    if (count <= 0)
        return a;
    if (count >= 128)
        return { 0, (a.high | a.low) != 0 ? 1u : 0u };
    Wide result;
    std::uint64_t lost;
    if (count >= 64) {
        const int inner = count - 64;
        // When inner is 0 exactly the low half is lost, and the shift by 64 has to be avoided.
        lost = a.low | (inner ? a.high << (64 - inner) : 0);
        result = { 0, inner ? a.high >> inner : a.high };
    } else {
        lost = a.low << (64 - count);
        result = { a.high >> count, (a.low >> count) | (a.high << (64 - count)) };
    }
    result.low |= lost != 0 ? 1 : 0;
    return result;
}

int countLeadingZeros(Wide a)
{
    return a.high ? std::countl_zero(a.high) : 64 + std::countl_zero(a.low);
}

} // namespace

// magnitude × 2^exponent, rounded to 64 significant bits
static ExtendedFloat roundWide(bool negative, Wide magnitude, int exponent)
{
    // Exact cancellation in an addition ends here as positive zero. Past this point a leading one
    // exists, so the shift stays below 128.
    if (magnitude.high == 0 && magnitude.low == 0)
        return {};
    // For 2^63 × 2^63 = 2^126 there is one leading zero: the magnitude moves up by 1 and the
    // exponent drops by 1.
    const int shift = countLeadingZeros(magnitude);
    magnitude = shiftLeft(magnitude, shift);
    exponent -= shift;
    std::uint64_t significand = magnitude.high;
    const bool roundBit = (magnitude.low >> 63) != 0;
    const bool stickyBits = (magnitude.low << 1) != 0;
    // Keeping only the high half makes the unit 2^64 times larger.
    exponent += 64;
    // A round bit without sticky bits is an exact tie, which goes up only from an odd significand.
    if (roundBit && (stickyBits || (significand & 1))) {
        ++significand;
        if (significand == 0) { // carried out of the top: 2^64
            significand = std::uint64_t(1) << 63;
            ++exponent;
        }
    }
    return ExtendedFloat::fromParts(negative, significand, exponent);
}

ExtendedFloat ExtendedFloat::fromParts(bool negative, std::uint64_t significand, int exponent)
{
    ExtendedFloat result;
    // Returning the default value drops the sign and exponent, so the memberwise operator== sees a
    // single form of zero.
    if (significand == 0)
        return result;
    // A significand of 1 with exponent 0 becomes 2^63 with exponent -63, the same value.
    const int shift = std::countl_zero(significand);
    result.m_negative = negative;
    result.m_significand = significand << shift;
    result.m_exponent = exponent - shift;
    return result;
}

ExtendedFloat::ExtendedFloat(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int biasedExponent = int((bits >> 52) & 0x7ff);
    std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    int exponent;
    // Subnormals have no implicit leading bit and count in units of 2^-1074. For normal values
    // 1075 is the bias 1023 plus 52 fraction bits: 1.0 gives 2^52 with exponent -52.
    if (biasedExponent == 0) { // zero or subnormal
        exponent = -1074;
    } else {
        fraction |= std::uint64_t(1) << 52;
        exponent = biasedExponent - 1075;
    }
    *this = fromParts(negative, fraction, exponent);
}

ExtendedFloat::ExtendedFloat(int value)
{
    const bool negative = value < 0;
    // Negating in 64 bits also handles the lowest int, whose magnitude does not fit an int.
    const std::uint64_t magnitude
        = negative ? std::uint64_t(0) - std::uint64_t(std::int64_t(value)) : std::uint64_t(value);
    *this = fromParts(negative, magnitude, 0);
}

ExtendedFloat::operator double() const
{
    if (isZero())
        return 0.0;
    // The value lies in [2^top, 2^(top+1)). Normal doubles keep 53 bits; below 2^-1022 fewer.
    const int top = m_exponent + 63;
    int keptBits = 53;
    // A top of -1074 leaves 1 bit and -1075 leaves 0. With 0 bits the value can still round up to
    // the smallest subnormal, if it is more than half of it.
    if (top < -1022)
        keptBits = 53 - (-1022 - top);
    if (keptBits < 0)
        return m_negative ? -0.0 : 0.0; // far below half the smallest subnormal
    const int dropped = 64 - keptBits;
    std::uint64_t kept = dropped >= 64 ? 0 : m_significand >> dropped;
    const std::uint64_t droppedMask
        = dropped >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << dropped) - 1;
    const std::uint64_t rest = m_significand & droppedMask;
    const std::uint64_t half = std::uint64_t(1) << (dropped - 1);
    if (rest > half || (rest == half && (kept & 1)))
        ++kept; // a carry to 2^53 stays exact in a double
    // kept already fits the precision available at this exponent, so ldexp does not round a second
    // time.
    const double magnitude = std::ldexp(double(kept), m_exponent + dropped);
    return m_negative ? -magnitude : magnitude;
}

ExtendedFloat operator*(const ExtendedFloat &a, const ExtendedFloat &b)
{
    if (a.isZero() || b.isZero())
        return {};
    return roundWide(a.m_negative != b.m_negative, multiplyWide(a.m_significand, b.m_significand),
                     a.m_exponent + b.m_exponent);
}

ExtendedFloat operator+(const ExtendedFloat &a, const ExtendedFloat &b)
{
    if (a.isZero())
        return b;
    if (b.isZero())
        return a;
    // Each significand sits in the upper half with one bit of headroom for the carry; the 63 bits
    // below keep the guard and sticky information of the smaller operand.
    const ExtendedFloat &larger = a.m_exponent >= b.m_exponent ? a : b;
    const ExtendedFloat &smaller = a.m_exponent >= b.m_exponent ? b : a;
    // Halving the significand and placing it in the upper half multiplies it by 2^63, which the
    // exponent must offset.
    const int exponent = larger.m_exponent - 63;
    const Wide large = { larger.m_significand >> 1, larger.m_significand << 63 };
    // Alignment loses bits only when the exponents differ by more than 63. A subtraction then
    // cancels at most one leading bit, so the sticky bit stays below the round bit.
    const Wide small = shiftRightSticky({ smaller.m_significand >> 1, smaller.m_significand << 63 },
                                        larger.m_exponent - smaller.m_exponent);
    if (larger.m_negative == smaller.m_negative)
        return roundWide(larger.m_negative, add(large, small), exponent);
    // Possible only with equal exponents, as in 1.0 - 1.5, since larger was picked by exponent
    // alone.
    if (less(large, small))
        return roundWide(smaller.m_negative, subtract(small, large), exponent);
    return roundWide(larger.m_negative, subtract(large, small), exponent);
}

ExtendedFloat operator-(const ExtendedFloat &a, const ExtendedFloat &b)
{
    ExtendedFloat negated = b;
    // Flipping a zero would break the rule that zero is positive.
    if (!negated.isZero())
        negated.m_negative = !negated.m_negative;
    return a + negated;
}

bool operator<(const ExtendedFloat &a, const ExtendedFloat &b)
{
    if (a.isZero() && b.isZero())
        return false;
    if (a.isZero())
        return !b.m_negative;
    if (b.isZero())
        return a.m_negative;
    if (a.m_negative != b.m_negative)
        return a.m_negative;
    // Exponents can decide first because both significands have their top bit set.
    const bool magnitudeLess = a.m_exponent != b.m_exponent ? a.m_exponent < b.m_exponent
                                                            : a.m_significand < b.m_significand;
    const bool magnitudeEqual = a.m_exponent == b.m_exponent && a.m_significand == b.m_significand;
    // Without this exit, equal negative values would compare as less, since the last line inverts
    // magnitudeLess.
    if (magnitudeEqual)
        return false;
    return a.m_negative ? !magnitudeLess : magnitudeLess;
}
