#pragma once

// SSE2: two lanes, plain multiplies and adds.

#include "vectorlayer.h"

#include <immintrin.h>

namespace {

struct Sse2Layer : VectorLayer<Sse2Layer, 2>
{
    static constexpr bool fused = false;
    static __m128d minimum(__m128d a, __m128d b) { return _mm_min_pd(a, b); }
    static unsigned signBits(__m128d value) { return unsigned(_mm_movemask_pd(value)); }
};

} // namespace
