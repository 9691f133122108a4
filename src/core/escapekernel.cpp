#include "escapekernel.h"

#include <vector>

namespace EscapeKernel {

int countRowBaseline(const double *, double, int, std::uint8_t *);
#if JULIA_HAVE_X86_KERNELS
int countRowAvx2(const double *, double, int, std::uint8_t *);
int countRowAvx2Fma(const double *, double, int, std::uint8_t *);
int countRowAvx512(const double *, double, int, std::uint8_t *);
#endif

namespace {

std::vector<Path> detectPaths()
{
    std::vector<Path> paths;
#if JULIA_HAVE_X86_KERNELS
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq")
        && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl")
        && __builtin_cpu_supports("fma"))
        paths.push_back({ "AVX-512", countRowAvx512 });
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        paths.push_back({ "AVX2", countRowAvx2Fma });
    if (__builtin_cpu_supports("avx2"))
        paths.push_back({ "AVX2 without FMA", countRowAvx2 });
#if defined(__SSE2__)
    paths.push_back({ "SSE2", countRowBaseline });
#else
    paths.push_back({ "x87", countRowBaseline }); // 32-bit x86 without SSE2
#endif
#else
    paths.push_back({ "portable", countRowBaseline });
#endif
    return paths;
}

} // namespace

std::span<const Path> availablePaths()
{
    static const std::vector<Path> paths = detectPaths();
    return paths;
}

const Path &fastestPath()
{
    return availablePaths().front();
}

} // namespace EscapeKernel
