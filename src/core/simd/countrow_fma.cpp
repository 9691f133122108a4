// The AVX2 path of CPUs that have FMA as well, as every AVX2 CPU in practice does: four lanes,
// built with -mavx2 -mfma; only called on CPUs that report both.
//
// The orbit is that of countrow_avx512.cpp, operation for operation: products and sums fused,
// re' = re² - (im² - cRe) and the test value d = re² + (im² - 16) rounded twice each. The bound
// E on the distance to the exact orbit grows as in countrow.h, E' = g E + 2^-44 with
// g >= 2|z| + E, but g is drawn from the test value: 2|z| <= |z|² + 1, and d + 17 is |z|² + 1 to
// within 2^-46 wherever it matters, so g = min(d + 17 + 2^-40, 34) + E. The cap covers every
// |z| a test can meet (the step before was inside, so |z| < 16.7) and keeps the bound of a lane
// that has escaped from outgrowing its test value in the steps its vector still takes. On the long
// orbits that hug the set, where |z| stays close to 1, this g is tighter than any sum of |re| and
// |im|, and the whole visible grid is certified.
//
// A step is certain when |d| - g E > 2^-42; computed with one fused rounding, that difference
// keeps its order to 2^-42. A lane keeps the least difference of all its steps and is found
// uncertain from it when stored: steps after the lane has stopped can only lower it, and their
// NaNs are passed over.
//
// The counts (a byte per lane) and which lanes still run (a bit per lane, cleared for good by the
// first test outside) live in general registers, so that two vectors step side by side with all
// their state in the sixteen vector registers: a spill there puts a store and a reload in every
// step, and their addresses decide whether the reload waits on unrelated stores.

#include "escapekernel.h"
#include "juliaconstants.h"
#include "rowdriver.h"

#include <immintrin.h>

#include <cstdint>

namespace {
namespace avx2fma {

constexpr int lanes = 4;
constexpr int inFlight = 2;

struct Orbit
{
    __m256d re, im, bound;
    __m256d slack; // the least |d| - g E of every step so far
    std::uint32_t steps; // steps taken inside the disc, lane i in byte i
    unsigned running; // bit i set while every test of lane i was inside
    int first; // column of lane 0, or -1 when the slot holds nothing
    int taken;
};

// The constants live in read-only data and are read from there as the instructions' memory
// operands. Built once per call instead, they would sit on the stack, and each count stored
// near them in address would hold up the loads of the next steps.
struct Broadcast
{
    alignas(32) double lane[lanes];
};

constexpr Broadcast broadcast(double value)
{
    return { { value, value, value, value } };
}

constexpr Broadcast escapeBound = broadcast(JuliaConstants::escapeBound);
constexpr Broadcast cRe = broadcast(JuliaConstants::cRe);
constexpr Broadcast cIm = broadcast(JuliaConstants::cIm);
// d + 17 >= |z|² + 1 >= 2|z|: d is off by at most 2^-46 where it is below 17.
constexpr Broadcast squarePlusOne = broadcast(17.0 + 0x1p-40);
constexpr Broadcast growthCap = broadcast(34.0); // > 2|z| for every |z| a test meets
constexpr Broadcast testRounding = broadcast(0x1p-42);
constexpr Broadcast roundingPerStep = broadcast(0x1p-44);
constexpr Broadcast infinity = broadcast(__builtin_huge_val());

inline __m256d vector(const Broadcast &constant)
{
    return _mm256_load_pd(constant.lane);
}

inline __m256d absolute(__m256d value)
{
    return _mm256_andnot_pd(_mm256_set1_pd(-0.0), value);
}

constexpr double outsideStart = 100.0; // pads a partial vector: escapes at once, certainly

inline void load(Orbit &orbit, const double *startRe, double startIm, int first, int count)
{
    if (first + lanes <= count) {
        orbit.re = _mm256_loadu_pd(startRe + first);
    } else {
        alignas(32) double re[lanes];
        for (int i = 0; i < lanes; ++i)
            re[i] = first + i < count ? startRe[first + i] : outsideStart;
        orbit.re = _mm256_load_pd(re);
    }
    orbit.im = _mm256_set1_pd(startIm);
    orbit.bound = _mm256_setzero_pd();
    orbit.slack = vector(infinity);
    orbit.steps = 0;
    orbit.running = 0xf;
    orbit.first = first;
    orbit.taken = 0;
}

inline void store(const Orbit &orbit, int count, std::uint8_t *counts)
{
    const unsigned uncertain = unsigned(
        _mm256_movemask_pd(_mm256_cmp_pd(orbit.slack, vector(testRounding), _CMP_LE_OQ)));
    storeLaneBytes<lanes>(orbit.steps, uncertain, orbit.first, count, counts);
}

inline void advance(Orbit &orbit)
{
    const __m256d re = orbit.re, im = orbit.im;
    const __m256d distance = _mm256_fmadd_pd(re, re, _mm256_fmsub_pd(im, im, vector(escapeBound)));
    const __m256d nextRe = _mm256_fmsub_pd(re, re, _mm256_fmsub_pd(im, im, vector(cRe)));
    const __m256d nextIm = _mm256_fmadd_pd(_mm256_add_pd(re, re), im, vector(cIm));

    const __m256d growth = _mm256_add_pd(
        _mm256_min_pd(_mm256_add_pd(distance, vector(squarePlusOne)), vector(growthCap)),
        orbit.bound);

    // |d| - g E; the minimum keeps its second operand where the first is NaN.
    const __m256d slack = _mm256_fnmadd_pd(growth, orbit.bound, absolute(distance));
    orbit.slack = _mm256_min_pd(slack, orbit.slack);
    // The sign of d is the test: d is never -0, and a lane's bit stays clear once it has
    // escaped, whatever its later, overflowing, steps give.
    orbit.running &= unsigned(_mm256_movemask_pd(distance));
    orbit.steps += laneBytes(orbit.running);

    orbit.re = nextRe;
    orbit.im = nextIm;
    orbit.bound = _mm256_fmadd_pd(growth, orbit.bound, vector(roundingPerStep));
    ++orbit.taken;
}

struct Kernel
{
    using Orbit = avx2fma::Orbit;
    static constexpr int lanes = avx2fma::lanes;
    static constexpr int inFlight = avx2fma::inFlight;
    void load(Orbit &orbit, const double *startRe, double startIm, int first, int count) const
    {
        avx2fma::load(orbit, startRe, startIm, first, count);
    }
    void advance(Orbit &orbit) const { avx2fma::advance(orbit); }
    void store(const Orbit &orbit, int count, std::uint8_t *counts) const
    {
        avx2fma::store(orbit, count, counts);
    }
};

int countRow(const double *startRe, double startIm, int count, std::uint8_t *counts)
{
    const Kernel kernel;
    return countRowWith(kernel, startRe, startIm, count, counts);
}

} // namespace avx2fma
} // namespace

namespace EscapeKernel {
int countRowAvx2Fma(const double *startRe, double startIm, int count, std::uint8_t *counts)
{
    return avx2fma::countRow(startRe, startIm, count, counts);
}
} // namespace EscapeKernel
