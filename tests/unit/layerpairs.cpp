#include "layercases.h"

std::span<const LayerPair> layerPairs()
{
    static const LayerPair pairs[] = {
#if defined(__x86_64__) || defined(__i386__)
        { "AVX-512 against portable 8 lanes, fused", evaluateAvx512, evaluatePortable8Fused,
          "avx2,fma,avx512f,avx512dq" },
        { "AVX2 against portable 4 lanes, fused", evaluateAvx2, evaluatePortable4Fused,
          "avx2,fma" },
        { "AVX2 without FMA against portable 4 lanes", evaluateAvx2WithoutFma, evaluatePortable4,
          "avx2" },
        { "SSE2 against portable 2 lanes", evaluateSse2, evaluatePortable2, "sse2" },
#endif
#if defined(__wasm_simd128__)
        { "SIMD128 against portable 2 lanes", evaluateSimd128, evaluatePortable2, "" },
#endif
    };
    return pairs;
}
