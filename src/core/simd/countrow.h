// The escape-count kernel, written once with GCC's vector extensions and compiled once per
// instruction set (SSE2 or the target's baseline, AVX2; AVX-512 has countrow_avx512.cpp). Each
// including file defines KERNEL_NAMESPACE and KERNEL_LANES; everything here gets internal linkage,
// so copies built for different CPUs can never be mixed up by the linker.
//
// The bound E on |z_exact - z|, in the complex plane, starts at 0: the start values are exact.
// With u = 2^-53, a step from z = a + bi, s = a² + b² (in doubles), gives
//   E' <= E (2|z| + E) + (5u|z|² + 0.77u) + (2.01u|z_exact|² + 0.78u) <= g E + 2^-44,
// where g >= 2|z| + E, the two brackets are the rounding of this orbit and of the exact one, and
// 2^-44 also covers the rounding of g E; this holds whenever the step is taken, since then s < 16
// and E < 4. As 2|z| <= |z|² + 1, and the computed s + 1 is within 2^-46 of |z|² + 1 wherever it
// is below 34, g = min(s + 1 + 2^-40, 34) + E. The cap covers every |z| a test can meet (the
// step before was inside, so |z| < 16.7) and keeps the bound of a lane that has escaped from
// outgrowing its test value in the steps its vector still takes. The exact test
// RE(RE(a²) + RE(b²)) < 16 differs from s by at most E (2|z| + E) + 2^-51 s, so it is decided the
// same way as s < 16 whenever |s - 16| > g E + 2^-42 (s stays below 512).
//
// That test is kept as the least slack |s - 16| - (g E + 2^-42) of all the orbit's steps: the
// difference of two doubles is positive exactly when the first is larger, so a lane whose least
// slack is positive passed every test, and it is uncertain otherwise. Steps a lane takes after
// it has stopped can only lower its least slack, and their NaNs are passed over. A lane that has
// escaped never tests inside again (|z| >= 4 gives |z'| > 4), so counting needs no mask either.
//
// The counts (a byte per lane) and the last test (a bit per lane) live in general registers, so
// that the vectors in flight keep all their state in vector registers.

#include "escapekernel.h"
#include "juliaconstants.h"
#include "rowdriver.h"

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#if !defined(KERNEL_NAMESPACE) || !defined(KERNEL_LANES) || !defined(KERNEL_IN_FLIGHT)
#error "define KERNEL_NAMESPACE, KERNEL_LANES and KERNEL_IN_FLIGHT before including countrow.h"
#endif

namespace {
namespace KERNEL_NAMESPACE {

constexpr int lanes = KERNEL_LANES;
// Vectors advanced side by side, so that one's latency hides behind the others' work; as many as
// the registers hold.
constexpr int inFlight = KERNEL_IN_FLIGHT;
typedef double Doubles __attribute__((vector_size(8 * lanes)));
typedef long long Mask __attribute__((vector_size(8 * lanes))); // all ones or zero per lane

constexpr double squarePlusOne = 1.0 + 0x1p-40; // s + 1 >= 2|z|, with s's rounding
constexpr double growthCap = 34.0; // > 2|z| for every |z| a test meets
constexpr double roundingPerStep = 0x1p-44;
constexpr double testRounding = 0x1p-42;
constexpr double outsideStart = 100.0; // pads a partial vector: escapes at once, certainly

// Bit i set where lane i of the mask is.
inline unsigned laneBits(Mask mask)
{
#if defined(__AVX__) && KERNEL_LANES == 4
    return unsigned(_mm256_movemask_pd(reinterpret_cast<__m256d>(mask)));
#elif defined(__SSE2__) && KERNEL_LANES == 2
    return unsigned(_mm_movemask_pd(reinterpret_cast<__m128d>(mask)));
#else
    unsigned bits = 0;
    for (int i = 0; i < lanes; ++i)
        bits |= unsigned(mask[i] & 1) << i;
    return bits;
#endif
}

// The lesser of the two, or b where a is NaN, as minpd has it.
inline Doubles minimum(Doubles a, Doubles b)
{
#if defined(__AVX__) && KERNEL_LANES == 4
    return reinterpret_cast<Doubles>(
        _mm256_min_pd(reinterpret_cast<__m256d>(a), reinterpret_cast<__m256d>(b)));
#elif defined(__SSE2__) && KERNEL_LANES == 2
    return reinterpret_cast<Doubles>(
        _mm_min_pd(reinterpret_cast<__m128d>(a), reinterpret_cast<__m128d>(b)));
#else
    return a < b ? a : b;
#endif
}

inline Doubles absolute(Doubles value)
{
    return reinterpret_cast<Doubles>(reinterpret_cast<Mask>(value) & 0x7fffffffffffffffLL);
}

struct Orbit
{
    Doubles re, im, bound;
    Doubles slack; // the least slack of every step so far
    std::uint32_t steps; // steps taken inside the disc, lane i in byte i
    unsigned running; // bit i set while lane i's last test was inside
    int first; // column of lane 0, or -1 when the slot holds nothing
    int taken; // steps taken by the running lanes
};

inline void load(Orbit &orbit, const double *startRe, double startIm, int first, int count)
{
    if (first + lanes <= count) { // the padding lanes of a partial vector escape at once
        __builtin_memcpy(&orbit.re, startRe + first, sizeof orbit.re);
    } else {
        for (int i = 0; i < lanes; ++i)
            orbit.re[i] = first + i < count ? startRe[first + i] : outsideStart;
    }
    orbit.im = Doubles {} + startIm;
    orbit.bound = Doubles {};
    orbit.slack = Doubles {} + __builtin_huge_val();
    orbit.steps = 0;
    orbit.running = (1u << lanes) - 1;
    orbit.first = first;
    orbit.taken = 0;
}

inline void store(const Orbit &orbit, int count, std::uint8_t *counts)
{
    storeLaneBytes<lanes>(orbit.steps, laneBits(orbit.slack <= 0.0), orbit.first, count, counts);
}

// One escape test and, where it passes, one step.
inline void advance(Orbit &orbit)
{
    using namespace JuliaConstants;
    const Doubles reSquared = orbit.re * orbit.re;
    const Doubles imSquared = orbit.im * orbit.im;
    const Doubles sum = reSquared + imSquared;

    const Doubles growth = minimum(sum + squarePlusOne, Doubles {} + growthCap) + orbit.bound;
    const Doubles spread = growth * orbit.bound;

    const Doubles distance = sum - escapeBound;
    orbit.slack = minimum(absolute(distance) - (spread + testRounding), orbit.slack);
    const unsigned inside = laneBits(distance < 0.0);
    orbit.steps += laneBytes(inside);
    orbit.running = inside;

    const Doubles product = orbit.re * orbit.im;
    orbit.re = (reSquared - imSquared) + cRe;
    orbit.im = (product + product) + cIm;
    orbit.bound = spread + roundingPerStep;
    ++orbit.taken;
}

struct Kernel
{
    using Orbit = KERNEL_NAMESPACE::Orbit;
    static constexpr int lanes = KERNEL_NAMESPACE::lanes;
    static constexpr int inFlight = KERNEL_NAMESPACE::inFlight;
    void load(Orbit &orbit, const double *startRe, double startIm, int first, int count) const
    {
        KERNEL_NAMESPACE::load(orbit, startRe, startIm, first, count);
    }
    void advance(Orbit &orbit) const { KERNEL_NAMESPACE::advance(orbit); }
    void store(const Orbit &orbit, int count, std::uint8_t *counts) const
    {
        KERNEL_NAMESPACE::store(orbit, count, counts);
    }
};

int countRow(const double *startRe, double startIm, int count, std::uint8_t *counts)
{
    return countRowWith(Kernel {}, startRe, startIm, count, counts);
}

} // namespace KERNEL_NAMESPACE
} // namespace
