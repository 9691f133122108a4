// The AVX2 path of CPUs that have FMA as well, as every AVX2 CPU in practice does: four lanes
// with vector masks, built with -mavx2 -mfma; only called on CPUs that report both.
//
// Its orbit and its bound are those of countrow_avx512.cpp, operation for operation: products
// and sums fused, re' = re² - (im² - cRe) and the test value d = re² + (im² - 16) rounded twice
// each, and 2 (|re| + |im|) for 2|z| in the growth g of the bound E. So the same argument holds.
// Only the test is cheaper, and no weaker. A step is certain when |d| - g E > 2^-42; computed
// with one fused rounding, that difference keeps its order to 2^-42, so the test is exact where
// countrow_avx512.cpp compares |d| with a rounded g E + 2^-42. Instead of masking each step, a
// lane keeps the least difference of all its steps and is found uncertain from it when stored:
// steps after the lane has stopped can only lower it, and their infinities and NaNs are passed
// over. And a lane that has escaped never tests inside again (|z| >= 4 gives |z'| > 4), so the
// count needs no mask of running lanes either. Two vectors step side by side: with a third the
// sixteen registers spill.

#include "escapekernel.h"
#include "juliaconstants.h"
#include "rowdriver.h"

#include <immintrin.h>

#include <cmath>
#include <cstdint>

namespace {
namespace avx2fma {

constexpr int lanes = 4;
constexpr int inFlight = 2;

struct Orbit
{
    __m256d re, im, bound;
    __m256d slack; // the least |d| - g E of every step so far
    __m256i steps; // steps taken inside the disc
    __m256d running; // all ones in each lane whose last test was inside
    int first; // column of lane 0, or -1 when the slot holds nothing
    int taken;
};

struct Constants
{
    __m256d absMask = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffffLL));
    __m256d escapeBound = _mm256_set1_pd(JuliaConstants::escapeBound);
    __m256d cRe = _mm256_set1_pd(JuliaConstants::cRe);
    __m256d cIm = _mm256_set1_pd(JuliaConstants::cIm);
    __m256d two = _mm256_set1_pd(2.0);
    __m256d testRounding = _mm256_set1_pd(0x1p-42);
    __m256d roundingPerStep = _mm256_set1_pd(0x1p-44);
};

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
    orbit.slack = _mm256_set1_pd(HUGE_VAL);
    orbit.steps = _mm256_setzero_si256();
    orbit.running = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
    orbit.first = first;
    orbit.taken = 0;
}

// Returns how many of the stored counts are uncertain.
inline int store(const Orbit &orbit, int count, std::uint8_t *counts, const Constants &k)
{
    static_assert(EscapeKernel::uncertain == 0xff, "the all-ones steps of an uncertain lane");
    const __m256d uncertain = _mm256_cmp_pd(orbit.slack, k.testRounding, _CMP_LE_OQ);
    const __m256i steps = _mm256_or_si256(orbit.steps, _mm256_castpd_si256(uncertain));
    // The low byte of each lane, lanes 0 to 3 in the low four bytes.
    const __m256i bytes = _mm256_shuffle_epi8(
        steps,
        _mm256_setr_epi8(0, 8, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 8, -1, -1,
                         -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1));
    const std::uint32_t packed = std::uint32_t(_mm256_extract_epi16(bytes, 0))
        | std::uint32_t(_mm256_extract_epi16(bytes, 8)) << 16;
    const int present = count - orbit.first;
    if (present >= lanes) {
        __builtin_memcpy(counts + orbit.first, &packed, sizeof packed);
        return __builtin_popcount(unsigned(_mm256_movemask_pd(uncertain)));
    }
    for (int i = 0; i < present; ++i)
        counts[orbit.first + i] = std::uint8_t(packed >> (8 * i));
    return __builtin_popcount(unsigned(_mm256_movemask_pd(uncertain)) & ((1u << present) - 1));
}

inline void advance(Orbit &orbit, const Constants &k)
{
    const __m256d re = orbit.re, im = orbit.im;
    const __m256d distance = _mm256_fmadd_pd(re, re, _mm256_fmsub_pd(im, im, k.escapeBound));
    const __m256d nextRe = _mm256_fmsub_pd(re, re, _mm256_fmsub_pd(im, im, k.cRe));
    const __m256d nextIm = _mm256_fmadd_pd(_mm256_mul_pd(re, k.two), im, k.cIm);

    const __m256d size = _mm256_add_pd(_mm256_and_pd(re, k.absMask), _mm256_and_pd(im, k.absMask));
    const __m256d growth = _mm256_fmadd_pd(size, k.two, orbit.bound);

    // |d| - g E; the minimum keeps its second operand where the first is NaN.
    const __m256d slack = _mm256_fnmadd_pd(growth, orbit.bound, _mm256_and_pd(distance, k.absMask));
    orbit.slack = _mm256_min_pd(slack, orbit.slack);
    const __m256d inside = _mm256_cmp_pd(distance, _mm256_setzero_pd(), _CMP_LT_OQ);
    // A true mask lane is -1: subtracting it counts the step.
    orbit.steps = _mm256_sub_epi64(orbit.steps, _mm256_castpd_si256(inside));
    orbit.running = inside;

    orbit.re = nextRe;
    orbit.im = nextIm;
    orbit.bound = _mm256_fmadd_pd(growth, orbit.bound, k.roundingPerStep);
    ++orbit.taken;
}

struct Kernel
{
    using Orbit = avx2fma::Orbit;
    static constexpr int lanes = avx2fma::lanes;
    static constexpr int inFlight = avx2fma::inFlight;
    Constants constants; // made on this path only, never at start-up
    void load(Orbit &orbit, const double *startRe, double startIm, int first, int count) const
    {
        avx2fma::load(orbit, startRe, startIm, first, count);
    }
    void advance(Orbit &orbit) const { avx2fma::advance(orbit, constants); }
    bool finished(const Orbit &orbit) const
    {
        return orbit.taken >= JuliaConstants::stepLimit
            || _mm256_testz_pd(orbit.running, orbit.running);
    }
    int store(const Orbit &orbit, int count, std::uint8_t *counts) const
    {
        return avx2fma::store(orbit, count, counts, constants);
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
