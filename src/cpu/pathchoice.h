#pragma once

#include "cpufeatures.h"

#include <concepts>
#include <span>
#include <vector>

// Every vector routine comes in paths, each built for a set of CPU features, listed fastest
// first and ending in one that every CPU of the build runs. This is the one rule by which a
// routine's path is chosen: the first whose needs the CPU has.
template<typename Path>
concept VectorPath = requires(const Path &path)
{
    {
        path.name
        } -> std::convertible_to<const char *>;
    {
        path.needs
        } -> std::convertible_to<CpuFeatures>;
};

namespace PathChoice {

// The paths of `paths` that a CPU with `present` runs, in their order.
template<VectorPath Path>
std::vector<const Path *> runnable(std::span<const Path *const> paths, CpuFeatures present)
{
    std::vector<const Path *> runs;
    for (const Path *path : paths)
        if (present.contains(path->needs))
            runs.push_back(path);
    return runs;
}

// The path a CPU with `present` takes: the first it runs, or else the last, the baseline.
template<VectorPath Path>
const Path &chosen(std::span<const Path *const> paths, CpuFeatures present)
{
    for (const Path *path : paths)
        if (present.contains(path->needs))
            return *path;
    return *paths.back();
}

} // namespace PathChoice
