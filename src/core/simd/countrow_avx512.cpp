// The AVX-512 path, written with intrinsics so that lane masks stay in mask registers. Built with
// -mavx512f -mavx512dq -mavx512bw -mavx512vl -mfma; only called on CPUs that report all five.
//
// It follows countrow.h step for step, with two differences. Products and sums are fused. Each
// value then carries at most the rounding errors that countrow.h allows for (re' = re² - (im² -
// cRe) rounds twice, at most u im² + u |im² - cRe| + u |re'|; the test value re² + (im² - 16) is
// off by at most u (16 + |re² + im² - 16|), inside 2^-42 where the test is close), so its bound
// holds unchanged. And g takes 2 (|re| + |im|) for 2|z|: the argument holds for any g >= 2|z| + E.
// The counts are certified in the same way and must match the exact arithmetic all the same.

#include "escapekernel.h"
#include "juliaconstants.h"
#include "rowdriver.h"

#include <immintrin.h>

#include <cstdint>
#include <utility>

namespace {
namespace avx512 {

constexpr int lanes = 8;
constexpr int inFlight = 4;

struct Orbit
{
    __m512d re, im, bound;
    __m512i steps; // steps taken, or all ones once the lane is uncertain
    __mmask8 running;
    int first; // column of lane 0, or -1 when the slot holds nothing
    int taken;
};

struct Constants
{
    __m512d absMask = _mm512_castsi512_pd(_mm512_set1_epi64(0x7fffffffffffffffLL));
    __m512d escapeBound = _mm512_set1_pd(JuliaConstants::escapeBound);
    __m512d cRe = _mm512_set1_pd(JuliaConstants::cRe);
    __m512d cIm = _mm512_set1_pd(JuliaConstants::cIm);
    __m512d two = _mm512_set1_pd(2.0);
    __m512d testRounding = _mm512_set1_pd(0x1p-42);
    __m512d roundingPerStep = _mm512_set1_pd(0x1p-44);
    __m512i one = _mm512_set1_epi64(1);
    __m512i allOnes = _mm512_set1_epi64(-1);
};

constexpr double outsideStart = 100.0;

// Lanes of columns first .. first + 7 that lie before count.
inline __mmask8 presentLanes(int first, int count)
{
    const int available = count - first;
    if (available >= lanes)
        return 0xff;
    return available <= 0 ? 0 : __mmask8((1u << available) - 1);
}

inline void load(Orbit &orbit, const double *startRe, double startIm, int first, int count)
{
    const __mmask8 present = presentLanes(first, count);
    orbit.re = _mm512_mask_loadu_pd(_mm512_set1_pd(outsideStart), present, startRe + first);
    orbit.im = _mm512_set1_pd(startIm);
    orbit.bound = _mm512_setzero_pd();
    orbit.steps = _mm512_setzero_si512();
    orbit.running = 0xff;
    orbit.first = first;
    orbit.taken = 0;
}

inline void store(const Orbit &orbit, int count, std::uint8_t *counts)
{
    static_assert(EscapeKernel::uncertain == 0xff, "the all-ones steps of an uncertain lane");
    _mm512_mask_cvtepi64_storeu_epi8(counts + orbit.first, presentLanes(orbit.first, count),
                                     orbit.steps);
}

// On cores that split 512-bit work in two, additions and comparisons share half the units, so as
// much as possible is written as fused operations, which run on the other half.
inline void advance(Orbit &orbit, const Constants &k)
{
    const __m512d re = orbit.re, im = orbit.im;
    // re² + im² - 16 and re² - im² + cRe, each with two roundings.
    const __m512d distance = _mm512_fmadd_pd(re, re, _mm512_fmsub_pd(im, im, k.escapeBound));
    const __m512d nextRe = _mm512_fmsub_pd(re, re, _mm512_fmsub_pd(im, im, k.cRe));
    const __m512d nextIm = _mm512_fmadd_pd(_mm512_mul_pd(re, k.two), im, k.cIm);

    // 2 (|re| + |im|) >= 2|z|: looser than countrow.h's estimate by up to sqrt(2), which leaves
    // a few more points to the exact code but saves two instructions a step.
    const __m512d reSize = _mm512_and_pd(re, k.absMask);
    const __m512d imSize = _mm512_and_pd(im, k.absMask);
    const __m512d growth = _mm512_fmadd_pd(_mm512_add_pd(reSize, imSize), k.two, orbit.bound);
    const __m512d margin = _mm512_fmadd_pd(growth, orbit.bound, k.testRounding);

    const __mmask8 unsure = _mm512_mask_cmp_pd_mask(
        orbit.running, _mm512_and_pd(distance, k.absMask), margin, _CMP_LE_OQ);
    const __mmask8 inside = _mm512_mask_cmp_pd_mask(orbit.running & ~unsure, distance,
                                                    _mm512_setzero_pd(), _CMP_LT_OQ);
    orbit.steps = _mm512_mask_add_epi64(orbit.steps, inside, orbit.steps, k.one);
    orbit.steps = _mm512_mask_mov_epi64(orbit.steps, unsure, k.allOnes);
    orbit.running = inside;

    orbit.re = nextRe;
    orbit.im = nextIm;
    orbit.bound = _mm512_fmadd_pd(growth, orbit.bound, k.roundingPerStep);
    ++orbit.taken;
}

struct Kernel
{
    using Orbit = avx512::Orbit;
    static constexpr int lanes = avx512::lanes;
    static constexpr int inFlight = avx512::inFlight;
    Constants constants; // made on the AVX-512 path only, never at start-up
    void load(Orbit &orbit, const double *startRe, double startIm, int first, int count) const
    {
        avx512::load(orbit, startRe, startIm, first, count);
    }
    void advance(Orbit &orbit) const { avx512::advance(orbit, constants); }
    void store(const Orbit &orbit, int count, std::uint8_t *counts) const
    {
        avx512::store(orbit, count, counts);
    }
};

int countRow(const double *startRe, double startIm, int count, std::uint8_t *counts)
{
    const Kernel kernel;
    return countRowWith(kernel, startRe, startIm, count, counts);
}

} // namespace avx512
} // namespace

namespace EscapeKernel {
int countRowAvx512(const double *startRe, double startIm, int count, std::uint8_t *counts)
{
    return avx512::countRow(startRe, startIm, count, counts);
}
} // namespace EscapeKernel
