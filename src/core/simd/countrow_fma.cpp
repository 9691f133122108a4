// The AVX2 path of CPUs that have FMA as well, as every AVX2 CPU in practice does: four lanes
// with vector masks, built with -mavx2 -mfma; only called on CPUs that report both.
//
// Its arithmetic is that of countrow_avx512.cpp, operation for operation, so each lane computes
// the same doubles as a lane there and the same argument certifies its counts: products and
// sums fused, re' = re² - (im² - cRe) and the test value re² + (im² - 16) rounded twice each,
// and 2 (|re| + |im|) for 2|z| in the growth of the bound. Two vectors step side by side:
// with a third the sixteen registers spill, and a press takes longer.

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
    __m256i steps; // steps taken, or all ones once the lane is uncertain
    __m256d running; // all ones in each lane still iterating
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
    orbit.steps = _mm256_setzero_si256();
    orbit.running = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
    orbit.first = first;
    orbit.taken = 0;
}

// Returns how many of the stored counts are uncertain.
inline int store(const Orbit &orbit, int count, std::uint8_t *counts)
{
    static_assert(EscapeKernel::uncertain == 0xff, "the all-ones steps of an uncertain lane");
    alignas(32) long long steps[lanes];
    _mm256_store_si256(reinterpret_cast<__m256i *>(steps), orbit.steps);
    int uncertain = 0;
    for (int i = 0; i < lanes && orbit.first + i < count; ++i) {
        counts[orbit.first + i] = std::uint8_t(steps[i]);
        uncertain += steps[i] == -1;
    }
    return uncertain;
}

inline void advance(Orbit &orbit, const Constants &k)
{
    const __m256d re = orbit.re, im = orbit.im;
    const __m256d distance = _mm256_fmadd_pd(re, re, _mm256_fmsub_pd(im, im, k.escapeBound));
    const __m256d nextRe = _mm256_fmsub_pd(re, re, _mm256_fmsub_pd(im, im, k.cRe));
    const __m256d nextIm = _mm256_fmadd_pd(_mm256_mul_pd(re, k.two), im, k.cIm);

    const __m256d size = _mm256_add_pd(_mm256_and_pd(re, k.absMask), _mm256_and_pd(im, k.absMask));
    const __m256d growth = _mm256_fmadd_pd(size, k.two, orbit.bound);
    const __m256d margin = _mm256_fmadd_pd(growth, orbit.bound, k.testRounding);

    const __m256d unsure = _mm256_and_pd(
        _mm256_cmp_pd(_mm256_and_pd(distance, k.absMask), margin, _CMP_LE_OQ), orbit.running);
    const __m256d inside = _mm256_andnot_pd(
        unsure, _mm256_and_pd(_mm256_cmp_pd(distance, _mm256_setzero_pd(), _CMP_LT_OQ),
                              orbit.running));
    // A true mask lane is -1: subtracting it counts the step.
    orbit.steps = _mm256_or_si256(_mm256_sub_epi64(orbit.steps, _mm256_castpd_si256(inside)),
                                  _mm256_castpd_si256(unsure));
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
        return avx2fma::store(orbit, count, counts);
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
