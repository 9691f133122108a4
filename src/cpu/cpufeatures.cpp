/*
 * Finds out once which entries of the CPU vocabulary this machine has, and writes such a set out
 * as text. Both walk JULIA_CPU_FEATURES, so an entry added there is detected and named without a
 * change here.
 */
#include "cpufeatures.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include <cstring>

bool CpuDetection::isAmdFamily([[maybe_unused]] unsigned family)
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax, ebx, ecx, edx;
    if (!__get_cpuid(0, &eax, &ebx, &ecx, &edx))
        return false;
    char vendor[12];
    // Leaf 0 gives the vendor text in the order EBX, EDX, ECX, hence edx before ecx.
    std::memcpy(vendor, &ebx, 4);
    std::memcpy(vendor + 4, &edx, 4);
    std::memcpy(vendor + 8, &ecx, 4);
    if (std::memcmp(vendor, "AuthenticAMD", 12) != 0 || !__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return false;
    // The extended family counts only when the base is 0xf: family 0x1a arrives as 0xf plus 0xb,
    // 15 + 11 = 26.
    const unsigned base = eax >> 8 & 0xf;
    return (base == 0xf ? base + (eax >> 20 & 0xff) : base) == family;
#else
    return false;
#endif
}

CpuFeatures CpuFeatures::detected()
{
    // A function-local static is initialised once, even when threads race to the first call.
    static const CpuFeatures features = [] {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_cpu_init();
#endif
        CpuFeatures found;
#define JULIA_CPU_FEATURE_DETECT(identifier, name, detect)                                         \
    if (detect(name))                                                                              \
        found = found | CpuFeature::identifier;
        JULIA_CPU_FEATURES(JULIA_CPU_FEATURE_DETECT)
#undef JULIA_CPU_FEATURE_DETECT
        return found;
    }();
    return features;
}

std::string CpuFeatures::names() const
{
    std::string list;
#define JULIA_CPU_FEATURE_NAME(identifier, name, detect)                                           \
    if (contains(CpuFeature::identifier))                                                          \
        list.append(list.empty() ? "" : ",").append(name);
    JULIA_CPU_FEATURES(JULIA_CPU_FEATURE_NAME)
#undef JULIA_CPU_FEATURE_NAME
    return list;
}
