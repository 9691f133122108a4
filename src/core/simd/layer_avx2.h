#pragma once

// AVX2: four lanes, with FMA's fused multiply-add where the CPU has it.

#include "vectorlayer.h"

#include <immintrin.h>

namespace {

template<Fusion fusion>
struct Avx2Layer : VectorLayer<Avx2Layer<fusion>, 4>
{
    static constexpr bool fused = fusion == Fusion::Fused;

    static __m256d multiplyAdd(__m256d a, __m256d b, __m256d c)
    {
        if constexpr (fused)
            return _mm256_fmadd_pd(a, b, c);
        else
            return a * b + c;
    }
    static __m256d minimum(__m256d a, __m256d b) { return _mm256_min_pd(a, b); }
    static unsigned signBits(__m256d value) { return unsigned(_mm256_movemask_pd(value)); }
};

} // namespace
