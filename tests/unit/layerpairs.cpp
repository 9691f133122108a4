/*
 * Pairs each vector evaluator with a portable one of the same lane count and the CPU features the
 * vector one needs; the preprocessor keeps only the pairs of the architecture being built.
 */
#include "layercases.h"

std::span<const LayerPair> layerPairs()
{
    // Static, because the returned span only refers to the array, which must outlive the call.
    static const LayerPair pairs[] = {
#if defined(__x86_64__) || defined(__i386__)
        // Each path's CPU features come from the build's one list of paths.
        { "AVX-512 against portable 8 lanes, fused", evaluateAvx512, evaluatePortable8Fused,
          CpuFeatures::fromNames(JULIA_FEATURES_avx512) },
        { "AVX2 against portable 4 lanes, fused", evaluateAvx2, evaluatePortable4Fused,
          CpuFeatures::fromNames(JULIA_FEATURES_avx2) },
        { "AVX2 without FMA against portable 4 lanes", evaluateAvx2WithoutFma, evaluatePortable4,
          CpuFeatures::fromNames(JULIA_FEATURES_avx2_without_fma) },
        { "SSE2 against portable 2 lanes", evaluateSse2, evaluatePortable2,
          CpuFeatures::fromNames(JULIA_FEATURES_sse2) },
#endif
#if defined(__wasm_simd128__)
        { "SIMD128 against portable 2 lanes", evaluateSimd128, evaluatePortable2, {} },
#endif
    };
    return pairs;
}
