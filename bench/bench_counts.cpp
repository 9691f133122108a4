// The escape counts of a press through each vector path, timed without Qt or Google Benchmark,
// so that it builds for 32-bit x86 with nothing but the compiler. Prints one line per path,
// "counts/<path> <median ms> <runs>", which bench_press reports beside its own figures. Given a
// path's name, times only that one.
#include "escapegrid.h"
#include "escapekernel.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char **argv)
{
    // The visible part of the grid in the stored window, as bench_press times it.
    constexpr int dxFirst = -394, dyFirst = -320, width = 688, height = 616;
    constexpr int runs = 31;
    for (const EscapeKernel::Path &path : EscapeKernel::availablePaths()) {
        if (argc > 1 && std::strcmp(argv[1], path.name) != 0)
            continue;
        EscapeGrid grid;
        grid.compute(path, dxFirst, dyFirst, width, height); // warm the caches and the buffer
        std::vector<double> milliseconds;
        for (int run = 0; run < runs; ++run) {
            const auto start = std::chrono::steady_clock::now();
            grid.compute(path, dxFirst, dyFirst, width, height);
            const std::chrono::duration<double, std::milli> taken
                = std::chrono::steady_clock::now() - start;
            milliseconds.push_back(taken.count());
        }
        std::nth_element(milliseconds.begin(), milliseconds.begin() + runs / 2, milliseconds.end());
        std::printf("counts/%s %.3f %d\n", path.name, milliseconds[runs / 2], runs);
    }
    return 0;
}
