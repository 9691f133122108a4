// How many vectors each path should keep in flight, on this CPU: the escape counts of the
// stored window's grid through the path's kernel with one to four in flight, each timed in
// pairs against the number the path is built with, so that the machine's drift cancels. Prints
// one line per path the CPU runs, with the median ratio of each count's time to the chosen one's,
// and marks the path this CPU draws with. A path meant for one family of cores is also timed
// against the path it takes the place of there.
#include "benchtools.h"
#include "escapegrid.h"
#include "escapekernel.h"
#include "inflighttable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using namespace VisibleGrid;

// Pairs for each count: as many as fit in about a second and a half, from 21 to 201.
constexpr double budgetMilliseconds = 1500;
constexpr int fewestPairs = 21, mostPairs = 201;

double millisecondsFor(EscapeGrid &grid, const EscapeKernel::Path &path)
{
    return millisecondsOf([&] { grid.compute(path, dxFirst, dyFirst, width, height); });
}

// The median ratio of trial's time to reference's, over pairs run in both orders in turn, so
// that neither always runs warm.
double pairedRatio(const EscapeKernel::Path &trial, const EscapeKernel::Path &reference, int pairs)
{
    EscapeGrid trialGrid, referenceGrid;
    std::vector<double> ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        const bool trialFirst = pair % 2 == 0;
        const double first = trialFirst ? millisecondsFor(trialGrid, trial)
                                        : millisecondsFor(referenceGrid, reference);
        const double second = trialFirst ? millisecondsFor(referenceGrid, reference)
                                         : millisecondsFor(trialGrid, trial);
        ratios.push_back(trialFirst ? first / second : second / first);
    }
    return median(ratios);
}

bool sameCounts(const EscapeGrid &left, const EscapeGrid &right)
{
    return std::memcmp(left.row(0), right.row(0), std::size_t(width) * height) == 0;
}

} // namespace

int main()
{
    for (const InFlightTrials *trials : inFlightTable) {
        const EscapeKernel::Path &chosen = trials->paths[trials->chosen - 1];
        if (!EscapeKernel::cpuRuns(chosen))
            continue;
        EscapeGrid reference, trial;
        const int pairs
            = std::clamp(int(budgetMilliseconds / (2 * millisecondsFor(reference, chosen))) | 1,
                         fewestPairs, mostPairs);
        std::printf("vectors in flight, %s (built with %d):", trials->name, trials->chosen);
        for (int count = 1; count <= InFlightTrials::most; ++count) {
            const EscapeKernel::Path &path = trials->paths[count - 1];
            trial.compute(path, dxFirst, dyFirst, width, height);
            if (!sameCounts(reference, trial)) {
                std::printf(" %d: counts differ\n", count);
                return 1;
            }
            std::printf(" %d: %.3f", count, pairedRatio(path, chosen, pairs));
        }
        std::printf("  (time against the built count, median of %d pairs)%s\n", pairs,
                    std::strcmp(trials->name, EscapeKernel::fastestPath().name) == 0
                        ? ", drawn with on this CPU"
                        : "");
        for (const InFlightTrials *other : inFlightTable) {
            const EscapeKernel::Path &displaced = other->paths[other->chosen - 1];
            if (chosen.needs.contains(CpuFeature::AmdFamily1Ah)
                && chosen.needs - CpuFeature::AmdFamily1Ah == displaced.needs)
                std::printf("    %s against %s as built: %.3f\n", trials->name, other->name,
                            pairedRatio(chosen, displaced, pairs));
        }
    }
    return 0;
}
