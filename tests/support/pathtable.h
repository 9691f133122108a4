#pragma once

#include "escapekernel.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// The table of kernel paths against the build's one list of them (CMake's, fastest first, passed
// in as "avx512,avx2,..."): a path compiled but left out of the table is never used, and one out
// of order is chosen over a faster one, yet every picture stays exact. And the dispatch: the path
// that draws is the first one the CPU runs. Nothing comes back when all holds.
namespace PathTable {

// "countrow_avx2_without_fma.cpp" from wherever it was built: "avx2_without_fma".
inline std::string listedName(std::string_view source)
{
    source.remove_prefix(std::min(source.size(), source.find_last_of("/\\") + 1));
    if (source.starts_with("countrow_"))
        source.remove_prefix(9);
    if (source.ends_with(".cpp"))
        source.remove_suffix(4);
    return std::string(source);
}

inline std::vector<std::string> failures(std::string_view builtList)
{
    std::vector<std::string> failures;
    std::string table;
    for (const EscapeKernel::Path *path : EscapeKernel::builtPaths()) {
        if (!table.empty())
            table += ',';
        table += listedName(path->source);
    }
    if (table != builtList)
        failures.push_back("the table holds " + table + ", the build compiles "
                           + std::string(builtList));

    const EscapeKernel::Path *first = nullptr;
    for (const EscapeKernel::Path *path : EscapeKernel::builtPaths())
        if (!first && EscapeKernel::cpuRuns(*path))
            first = path;
    const EscapeKernel::Path &drawing = EscapeKernel::fastestPath();
    if (!first || drawing.countRow != first->countRow)
        failures.push_back(std::string("the picture is drawn with ") + drawing.name
                           + ", not the fastest path this CPU runs, "
                           + (first ? first->name : "(none)"));
    return failures;
}

} // namespace PathTable
