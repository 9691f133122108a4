#pragma once

// Plain GCC vectors of any width, for any CPU: the compiler splits or widens them into whatever
// the target has (NEON on AArch64, x87 on 32-bit x86 without SSE2, two or four SSE2 registers for
// the 8-lane form). The fused form calls the C library's fma for each lane: correctly rounded
// where the C library's is, so it repeats the arithmetic of a fusing instruction set bit for bit.

#include "vectorlayer.h"

namespace {

template<int laneCount, Fusion fusion>
struct PortableLayer : VectorLayer<PortableLayer<laneCount, fusion>, laneCount>
{
    using Vector = typename VectorTypes<laneCount>::Doubles;
    static constexpr bool fused = fusion == Fusion::Fused;

    static Vector multiplyAdd(Vector a, Vector b, Vector c)
    {
        if constexpr (!fused)
            return a * b + c;
        Vector sum;
        for (int i = 0; i < laneCount; ++i)
            sum[i] = __builtin_fma(a[i], b[i], c[i]);
        return sum;
    }
};

} // namespace
