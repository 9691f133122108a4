#pragma once

// AVX-512: eight lanes, fused, with comparisons, sign bits and the padded load in mask registers.
// Which lanes run is a mask register too, and the counts are a vector of eight 64-bit lanes, one
// masked add a step: kept in general registers, four vectors' counts and running bits did not
// fit, and were updated in memory at every step.

#include "vectorlayer.h"

#include <immintrin.h>

namespace {

struct Avx512Layer : VectorLayer<Avx512Layer, 8>
{
    static constexpr bool fused = true;

    static __m512d multiplyAdd(__m512d a, __m512d b, __m512d c) { return _mm512_fmadd_pd(a, b, c); }
    // With every lane selected: the plain form's header leaves its unused source uninitialised,
    // which GCC 12 warns of.
    static __m512d minimum(__m512d a, __m512d b) { return _mm512_mask_min_pd(a, 0xff, a, b); }
    static unsigned signBits(__m512d value)
    {
        return _mm512_movepi64_mask(_mm512_castpd_si512(value));
    }
    static unsigned lessOrEqualBits(__m512d a, __m512d b)
    {
        return _mm512_cmp_pd_mask(a, b, _CMP_LE_OQ);
    }
    using Running = __mmask8;
    using Counts = __m512i;
    static constexpr bool runningInMask = true;
    static __m512d minimumWhere(Running running, __m512d a, __m512d b)
    {
        return _mm512_mask_min_pd(b, running, a, b);
    }
    // vrangepd: the operand of the lesser magnitude, its sign cleared.
    static __m512d leastMagnitudeWhere(Running running, __m512d a, __m512d b)
    {
        return _mm512_mask_range_pd(a, running, a, b, 0x0a);
    }
    static __m512d multiplyAddWhere(Running running, __m512d a, __m512d b, __m512d c)
    {
        return _mm512_mask_fmadd_pd(a, running, b, c);
    }
    static Running allRunning() { return 0xff; }
    // vptestmq against the sign bit, under the running mask: one instruction.
    static Running keepSigned(Running running, __m512d value)
    {
        return _mm512_mask_test_epi64_mask(running, _mm512_castpd_si512(value),
                                           _mm512_set1_epi64(INT64_MIN));
    }
    static Counts noCounts() { return _mm512_setzero_si512(); }
    static Counts countRunning(Counts counts, Running running)
    {
        return _mm512_mask_add_epi64(counts, running, counts, _mm512_set1_epi64(1));
    }
    // Masked with every lane selected, as minimum() is.
    static Counts limitCounts(Counts counts)
    {
        return _mm512_mask_min_epu64(counts, 0xff, counts,
                                     _mm512_set1_epi64(JuliaConstants::stepLimit));
    }
    // Each lane's low byte, uncertain lanes as all ones, stored under a mask of the lanes before
    // count: a partial vector needs no loop.
    static void storeCounts(Counts counts, unsigned uncertain, int first, int count,
                            std::uint8_t *out)
    {
        static_assert(EscapeKernel::uncertain == 0xff, "an uncertain lane's byte is all ones");
        const Counts marked = _mm512_mask_mov_epi64(counts, __mmask8(uncertain),
                                                    _mm512_set1_epi64(EscapeKernel::uncertain));
        _mm512_mask_cvtepi64_storeu_epi8(out + first, firstLanes(count - first), marked);
    }
    static __m512d loadPadded(const double *values, int available, double padding)
    {
        return _mm512_mask_loadu_pd(_mm512_set1_pd(padding), firstLanes(available), values);
    }

private:
    // Lanes 0 .. available - 1: what a partial vector loads and stores.
    static __mmask8 firstLanes(int available)
    {
        return available >= 8 ? 0xff : available <= 0 ? 0 : __mmask8((1u << available) - 1);
    }
};

} // namespace
