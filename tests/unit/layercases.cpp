/*
 * Builds the operands on which vector layers are compared, and reports where two layers' results
 * part. The cases come in three groups, all appended through add so that one index means the same
 * case in a, b and c: special values, products near a rounding boundary, and seeded random
 * numbers. Once each layer has been run over them, layerDifferences takes the two sets of results
 * and names the first differing entry of each operation.
 */
#include "layercases.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

namespace {

void add(LayerCases &cases, double a, double b, double c)
{
    cases.a.push_back(a);
    cases.b.push_back(b);
    cases.c.push_back(c);
}

// Two pages, the second unreadable, with 1, 2, ... up to the end of the first.
const double *readableEnd()
{
    // Mapped once and never unmapped, so the pointer stays good for every LayerCases made in the
    // process.
    static const double *end = [] {
        const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
        void *memory
            = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // Without the unreadable page an overlong read would go unnoticed, so a failure to set it
        // up ends the process.
        if (memory == MAP_FAILED || mprotect(static_cast<char *>(memory) + page, page, PROT_NONE))
            std::abort();
        double *values = static_cast<double *>(memory);
        const std::size_t count = page / sizeof(double);
        // Counts down to 1 in the last slot, so a load of three from end - 3 sees 3, 2, 1.
        for (std::size_t i = 0; i < count; ++i)
            values[i] = double(count - i);
        return values + count;
    }();
    return end;
}

} // namespace

LayerCases makeLayerCases()
{
    LayerCases cases;
    const double infinity = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double specials[] = { 0.0,      -0.0,     DBL_TRUE_MIN, -DBL_TRUE_MIN,   DBL_MIN,
                                -DBL_MIN, 1.0,      -1.0,         1 + DBL_EPSILON, -3.0,
                                DBL_MAX,  -DBL_MAX, infinity,     -infinity,       nan,
                                -nan };
    // All 16³ = 4096 triples. With the 1792 and 32768 cases that follow, the total divides by 8,
    // so a layer of 2, 4 or 8 lanes leaves no case over.
    for (double a : specials)
        for (double b : specials)
            for (double c : specials)
                add(cases, a, b, c);

    // Products whose exact value ends at, below or above half an ulp, each added to nothing, to
    // a nudge either way, or to its own rounding, at scales from subnormal to overflow.
    for (int i = 1; i <= 4; ++i) {
        for (int j = 1; j <= 4; ++j) {
            // The product ends in i × j × 2^-53, which is i × j half ulps. For i = j = 1 it is 1 +
            // 3 × 2^-27 + 2^-53, a tie that rounds down to even; adding -rounded then gives 2^-53
            // when fused and 0 when rounded twice.
            const double a = 1 + i * 0x1p-26, b = 1 + j * 0x1p-27;
            const double rounded = a * b;
            for (double c : { 0.0, 0x1p-80, -0x1p-80, 0x1p-53, -0x1p-53, -1.0, -rounded,
                              -rounded - 0x1p-60 }) {
                for (int scale : { -1074, -1030, -540, 0, 511, 1023, 1024 }) {
                    // The scale is split between the factors so that each stays finite: 2^1024 is
                    // no double, but 2^512 × 2^512 overflows only inside the operation under test.
                    const double half = std::ldexp(1.0, scale / 2);
                    const double rest = std::ldexp(1.0, scale - scale / 2);
                    add(cases, a * half, b * rest, std::ldexp(c, scale));
                    add(cases, -a * half, b * rest, std::ldexp(c, scale));
                }
            }
        }
    }

    // A fixed seed, so that a lane reported by one run has the same operands in the next run of
    // the same build.
    std::mt19937_64 random(20261222);
    std::uniform_int_distribution<int> exponent(-60, 60);
    std::uniform_real_distribution<double> significand(1, 2);
    for (int i = 0; i < 16384; ++i) {
        const double a = std::ldexp(significand(random), exponent(random));
        const double b = std::ldexp(significand(random), exponent(random));
        // Near cancellation, where a fused operation and a plain one differ most.
        const double c = -(a * b) * (1 + std::ldexp(significand(random), -exponent(random) - 60));
        // For i mod 4 of 0 and 3 the product and c nearly cancel, and for 1 and 2 they add up, so
        // half the cases cancel whichever sign an operation gives the product.
        add(cases, (i & 1) ? -a : a, b, (i & 2) ? -c : c);
        // Raw bits reach every exponent, and can also form subnormals, infinities and NaNs.
        std::uint64_t bits[3] = { random(), random(), random() };
        double any[3];
        std::memcpy(any, bits, sizeof any);
        add(cases, any[0], any[1], any[2]);
    }
    cases.readableEnd = readableEnd();
    return cases;
}

namespace {

bool isNan(std::uint64_t bits)
{
    // With the sign masked off, infinity is exactly 0x7ff0000000000000, and anything above it has
    // a nonzero fraction and is a NaN.
    return (bits & 0x7fffffffffffffffull) > 0x7ff0000000000000ull;
}

// Gives the index of the first mismatch, or -1 for none; vectors of different lengths count as
// differing at 0. Doubles arrive as bit patterns, so 0.0 and -0.0 differ.
template<typename Value>
int firstDifference(const std::vector<Value> &left, const std::vector<Value> &right,
                    bool anyNanMatches = false)
{
    if (left.size() != right.size())
        return 0;
    for (std::size_t i = 0; i < left.size(); ++i)
        if (left[i] != right[i] && !(anyNanMatches && isNan(left[i]) && isNan(right[i])))
            return int(i);
    return -1;
}

} // namespace

std::vector<std::string> layerDifferences(const LayerResults &actual, const LayerResults &expected)
{
    std::vector<std::string> differences;
    const auto check = [&](const char *operation, int difference) {
        if (difference >= 0)
            differences.push_back(std::string(operation) + " differs first at lane "
                                  + std::to_string(difference));
    };
    check("multiplyAdd", firstDifference(actual.multiplyAdd, expected.multiplyAdd, true));
    check("negatedMultiplyAdd",
          firstDifference(actual.negatedMultiplyAdd, expected.negatedMultiplyAdd, true));
    // Must match to the bit, NaNs included, so the lenient flag stays off.
    check("minimum", firstDifference(actual.minimum, expected.minimum));
    check("multiplyAddWhere",
          firstDifference(actual.multiplyAddWhere, expected.multiplyAddWhere, true));
    check("minimumWhere", firstDifference(actual.minimumWhere, expected.minimumWhere));
    check("leastMagnitudeWhere",
          firstDifference(actual.leastMagnitudeWhere, expected.leastMagnitudeWhere, true));
    check("absolute", firstDifference(actual.absolute, expected.absolute));
    // One entry holds a whole vector's bits here, so with 4 lanes a difference at 5 concerns cases
    // 20 to 23.
    check("signBits", firstDifference(actual.signBits, expected.signBits));
    check("lessOrEqualBits", firstDifference(actual.lessOrEqualBits, expected.lessOrEqualBits));
    check("loadPadded", firstDifference(actual.loadPadded, expected.loadPadded));
    check("keepSigned", firstDifference(actual.keepSigned, expected.keepSigned));
    check("storedCounts", firstDifference(actual.storedCounts, expected.storedCounts));
    check("limitedCounts", firstDifference(actual.limitedCounts, expected.limitedCounts));
    return differences;
}
