#pragma once

// AVX-512: eight lanes, fused, with comparisons, sign bits and the padded load in mask registers.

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
    static __m512d loadPadded(const double *values, int available, double padding)
    {
        const __mmask8 present = available >= 8 ? 0xff
            : available <= 0                    ? 0
                                                : __mmask8((1u << available) - 1);
        return _mm512_mask_loadu_pd(_mm512_set1_pd(padding), present, values);
    }
};

} // namespace
