#pragma once

// Every CPU property a vector path may need, each once: its name in the code, the name the
// build's lists and GCC's target attribute give it, and whether this CPU has it. A path that
// names anything else does not build (CpuFeatures::fromNames). The last entry is not an
// instruction set but a family of cores, on which some paths are measured to be faster.
#if defined(__x86_64__) || defined(__i386__)
#define JULIA_CPU_FEATURES(X)                                                                      \
    X(Sse2, "sse2", __builtin_cpu_supports("sse2"))                                                \
    X(Ssse3, "ssse3", __builtin_cpu_supports("ssse3"))                                             \
    X(Avx, "avx", __builtin_cpu_supports("avx"))                                                   \
    X(Avx2, "avx2", __builtin_cpu_supports("avx2"))                                                \
    X(Fma, "fma", __builtin_cpu_supports("fma"))                                                   \
    X(Avx512f, "avx512f", __builtin_cpu_supports("avx512f"))                                       \
    X(Avx512dq, "avx512dq", __builtin_cpu_supports("avx512dq"))                                    \
    X(AmdFamily1Ah, "amd-family-1ah", CpuDetection::isAmdFamily(0x1a))
#else
#define JULIA_CPU_FEATURES(X)                                                                      \
    X(Sse2, "sse2", false)                                                                         \
    X(Ssse3, "ssse3", false)                                                                       \
    X(Avx, "avx", false)                                                                           \
    X(Avx2, "avx2", false)                                                                         \
    X(Fma, "fma", false)                                                                           \
    X(Avx512f, "avx512f", false)                                                                   \
    X(Avx512dq, "avx512dq", false)                                                                 \
    X(AmdFamily1Ah, "amd-family-1ah", false)
#endif

enum class CpuFeature : unsigned {
#define JULIA_CPU_FEATURE_ENUMERATOR(identifier, name, detected) identifier,
    JULIA_CPU_FEATURES(JULIA_CPU_FEATURE_ENUMERATOR)
#undef JULIA_CPU_FEATURE_ENUMERATOR
};

struct CpuFeatureName
{
    CpuFeature feature;
    const char *name;
};

// The vocabulary in order, for listing and for checks against what the system reports.
inline constexpr CpuFeatureName cpuFeatureNames[] = {
#define JULIA_CPU_FEATURE_NAME_ENTRY(identifier, name, detected) { CpuFeature::identifier, name },
    JULIA_CPU_FEATURES(JULIA_CPU_FEATURE_NAME_ENTRY)
#undef JULIA_CPU_FEATURE_NAME_ENTRY
};
