/*
 * Selects a kernel path by checking the features each one lists against the running CPU.
 * availablePaths filters builtTable through cpuRuns once, and fastestPath takes the first
 * survivor, so the order of the table decides the choice.
 */
#include "escapekernel.h"
#include "kernelpathtable.h"

#include <string_view>
#include <vector>

namespace EscapeKernel {

namespace {

// __builtin_cpu_supports takes only literal names, so each feature a path may name is here once.
bool cpuHasFeature(std::string_view feature)
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (feature == "sse2")
        return __builtin_cpu_supports("sse2");
    if (feature == "avx2")
        return __builtin_cpu_supports("avx2");
    if (feature == "fma")
        return __builtin_cpu_supports("fma");
    if (feature == "avx512f")
        return __builtin_cpu_supports("avx512f");
    if (feature == "avx512dq")
        return __builtin_cpu_supports("avx512dq");
#endif
    (void)feature;
    // A feature name not tested above counts as absent, so a path that needs it is left out.
    return false;
}

} // namespace

std::span<const Path *const> builtPaths()
{
    return builtTable;
}

bool cpuRuns(const Path &path)
{
    // "avx2,fma" is checked as "avx2", then "fma"; an empty list passes without a check.
    std::string_view features = path.features;
    while (!features.empty()) {
        const std::size_t comma = features.find(',');
        if (!cpuHasFeature(features.substr(0, comma)))
            return false;
        features.remove_prefix(comma == std::string_view::npos ? features.size() : comma + 1);
    }
    return true;
}

std::span<const Path> availablePaths()
{
    // Built on the first call and kept, so the returned span stays valid.
    static const std::vector<Path> paths = [] {
        std::vector<Path> runnable;
        for (const Path *path : builtTable)
            if (cpuRuns(*path))
                runnable.push_back(*path);
        return runnable;
    }();
    return paths;
}

const Path &fastestPath()
{
    return availablePaths().front();
}

} // namespace EscapeKernel
