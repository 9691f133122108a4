/*
 * Matches the built kernel paths against the detected CPU features, working out the runnable list
 * and the chosen path once each, on first request.
 */
#include "escapekernel.h"
#include "kernelpathtable.h"
#include "pathchoice.h"

#include <vector>

namespace EscapeKernel {

std::span<const Path *const> builtPaths()
{
    return builtTable;
}

bool cpuRuns(const Path &path)
{
    return CpuFeatures::detected().contains(path.needs);
}

std::span<const Path> availablePaths()
{
    // Static because the returned span only points into this vector; the paths are copied since a
    // span of Path needs them contiguous, not behind pointers.
    static const std::vector<Path> paths = [] {
        std::vector<Path> runnable;
        for (const Path *path : PathChoice::runnable(builtPaths(), CpuFeatures::detected()))
            runnable.push_back(*path);
        return runnable;
    }();
    return paths;
}

const Path &fastestPath()
{
    static const Path &chosen = PathChoice::chosen(builtPaths(), CpuFeatures::detected());
    return chosen;
}

} // namespace EscapeKernel
