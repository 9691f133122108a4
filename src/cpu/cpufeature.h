#pragma once

// Every CPU property a vector path may need, each once: its name in the code, the name the
// build's lists and GCC's target attribute give it, and whether this CPU has it. A path that
// names anything else does not build (CpuFeatures::fromNames). The last entry is not an
// instruction set but a family of cores, on which some paths are measured to be faster.
#if defined(__x86_64__) || defined(__i386__)
#define JULIA_CPU_SUPPORTS(name) __builtin_cpu_supports(name)
#else
#define JULIA_CPU_SUPPORTS(name) false
#endif
#define JULIA_CPU_IS_AMD_FAMILY_1AH(name) CpuDetection::isAmdFamily(0x1a)

// X(identifier, name, detect): detect(name) tells whether this CPU has it.
#define JULIA_CPU_FEATURES(X)                                                                      \
    X(Sse2, "sse2", JULIA_CPU_SUPPORTS)                                                            \
    X(Ssse3, "ssse3", JULIA_CPU_SUPPORTS)                                                          \
    X(Avx, "avx", JULIA_CPU_SUPPORTS)                                                              \
    X(Avx2, "avx2", JULIA_CPU_SUPPORTS)                                                            \
    X(Fma, "fma", JULIA_CPU_SUPPORTS)                                                              \
    X(Avx512f, "avx512f", JULIA_CPU_SUPPORTS)                                                      \
    X(Avx512dq, "avx512dq", JULIA_CPU_SUPPORTS)                                                    \
    X(AmdFamily1Ah, "amd-family-1ah", JULIA_CPU_IS_AMD_FAMILY_1AH)

enum class CpuFeature : unsigned {
#define JULIA_CPU_FEATURE_ENUMERATOR(identifier, name, detect) identifier,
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
#define JULIA_CPU_FEATURE_NAME_ENTRY(identifier, name, detect) { CpuFeature::identifier, name },
    JULIA_CPU_FEATURES(JULIA_CPU_FEATURE_NAME_ENTRY)
#undef JULIA_CPU_FEATURE_NAME_ENTRY
};
