// The escape counts of a press through each vector path, timed without Qt or Google Benchmark,
// so that it builds for 32-bit x86 with nothing but the compiler. Prints one line per path,
// "counts/<path> <median ms> <runs>", which bench_press reports beside its own figures. Given a
// path's name, times only that one.
#include "benchtools.h"
#include "escapegrid.h"
#include "escapekernel.h"

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char **argv)
{
    using namespace VisibleGrid;
    constexpr int runs = 31;
    for (const EscapeKernel::Path &path : EscapeKernel::availablePaths()) {
        if (argc > 1 && std::strcmp(argv[1], path.name) != 0)
            continue;
        EscapeGrid grid;
        const auto compute = [&] {
            grid.compute(path, dxFirst, dyFirst, width, height);
        };
        compute(); // warm the caches and the buffer
        std::vector<double> milliseconds;
        for (int run = 0; run < runs; ++run)
            milliseconds.push_back(millisecondsOf(compute));
        std::printf("counts/%s %.3f %d\n", path.name, median(milliseconds), runs);
    }
    return 0;
}
