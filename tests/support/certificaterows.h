#pragma once

#include "escapekernel.h"
#include "juliaconstants.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A lane's verdict must not depend on its neighbours. Yet a lane that has escaped keeps stepping
// while another lane of its vector runs on, until its values overflow to infinity and NaN, and
// how those meet its least slack decides whether an uncertain point stays uncertain. So each
// point is also run at every lane position of full vectors whose other lanes run on long past
// escaping, and each lane of those must give what it gives alone.
namespace CertificateRows {

inline int alone(const EscapeKernel::Path &path, double re, double im)
{
    std::uint8_t count = 0;
    path.countRow(&re, im, 1, &count);
    return count;
}

// Neighbours for a row at im: one that takes every step inside, and one that escapes at once and
// overflows while the vector runs on.
struct Neighbours
{
    double runsOn = 0;
    double overflows = 10.0; // 10 + im i: 100, 10^4, 10^8, ... infinity by the tenth step
    bool found = false;
};

inline Neighbours neighboursAt(const EscapeKernel::Path &path, double im)
{
    Neighbours neighbours;
    for (double re = -2; re <= 2 && !neighbours.found; re += 1.0 / 64)
        if (alone(path, re, im) == JuliaConstants::stepLimit) {
            neighbours.runsOn = re;
            neighbours.found = true;
        }
    return neighbours;
}

// What went wrong with (re, im) beside its neighbours on this path: nothing when every lane of
// every row gives what it gives alone.
inline std::vector<std::string> failuresBesideNeighbours(const EscapeKernel::Path &path, double re,
                                                         double im)
{
    const Neighbours neighbours = neighboursAt(path, im);
    if (!neighbours.found)
        return { std::string(path.name) + ": no start point at this im takes every step" };
    const int lanes = path.lanes;
    struct Pattern
    {
        const char *name;
        bool (*overflowsAt)(int neighbour); // neighbour 0 is the point itself
    };
    const Pattern patterns[] = {
        { "beside lanes that run on",
          [](int) {
              return false;
          } },
        { "beside one lane that runs on, the others overflowing",
          [](int n) {
              return n != 1;
          } },
        { "between lanes that overflow and lanes that run on",
          [](int n) {
              return n % 2 == 1;
          } },
    };
    const int runsOnAlone = alone(path, neighbours.runsOn, im);
    const int overflowsAlone = alone(path, neighbours.overflows, im);
    const int pointAlone = alone(path, re, im);
    std::vector<std::string> failures;
    for (const Pattern &pattern : patterns) {
        for (int position = 0; position < lanes; ++position) {
            std::vector<double> row(static_cast<std::size_t>(lanes));
            std::vector<int> wanted(static_cast<std::size_t>(lanes));
            // The neighbours are numbered from the point, so that each pattern keeps its shape
            // wherever the point sits.
            for (int lane = 0; lane < lanes; ++lane) {
                const int neighbour = (lane - position + lanes) % lanes;
                const bool overflows = pattern.overflowsAt(neighbour);
                row[std::size_t(lane)] = overflows ? neighbours.overflows : neighbours.runsOn;
                wanted[std::size_t(lane)] = overflows ? overflowsAlone : runsOnAlone;
            }
            row[std::size_t(position)] = re;
            wanted[std::size_t(position)] = pointAlone;
            std::vector<std::uint8_t> counts(static_cast<std::size_t>(lanes));
            path.countRow(row.data(), im, lanes, counts.data());
            for (int lane = 0; lane < lanes; ++lane) {
                if (counts[std::size_t(lane)] == wanted[std::size_t(lane)])
                    continue;
                char what[200];
                std::snprintf(what, sizeof what, "%s: at lane %d %s, lane %d gives %d, alone %d",
                              path.name, position, pattern.name, lane, counts[std::size_t(lane)],
                              wanted[std::size_t(lane)]);
                failures.emplace_back(what);
            }
        }
    }
    return failures;
}

} // namespace CertificateRows
