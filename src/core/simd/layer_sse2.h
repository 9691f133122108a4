#pragma once

// SSE2: two lanes, plain multiplies and adds. On a CPU with AVX, each row first clears the upper
// halves of the vector registers: code of another library in the process may have left them in
// use, and then every SSE instruction here waits on them. A process that had driven WebKit over
// Qt's network classes drew 2.4 times slower through this path before.

#include "vectorlayer.h"

#include <immintrin.h>

namespace {

struct Sse2Layer : VectorLayer<Sse2Layer, 2>
{
    static constexpr bool fused = false;
    static __m128d minimum(__m128d a, __m128d b) { return _mm_min_pd(a, b); }
    static unsigned signBits(__m128d value) { return unsigned(_mm_movemask_pd(value)); }
    static void beginRow()
    {
        if (__builtin_cpu_supports("avx"))
            clearUpperHalves();
    }

private:
    [[gnu::target("avx")]] static void clearUpperHalves() { _mm256_zeroupper(); }
};

} // namespace
