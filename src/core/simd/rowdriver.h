#pragma once

// Drives one row of columns through a vector kernel: a few vectors side by side, each refilled
// with the next columns as soon as all its lanes are done.
//
// A Kernel names its Orbit (one vector of points, with an int `first`: the column of lane 0, or
// -1 once the vector holds nothing; an int `taken`, the steps it has taken; and `running`, zero
// once every lane has stopped), its `lanes` and `inFlight`, and provides load(), advance() and
// store(). The uncertain counts are counted once the row is done: a running total would be one
// more register for every vector that finishes.
//
// Everything here has internal linkage: each path's file gets its own copy, built for its own
// instruction set.

#include "escapepath.h"
#include "juliaconstants.h"

#include <cstdint>
#include <utility>

namespace {

template<typename Orbit>
inline bool finished(const Orbit &orbit)
{
    return orbit.taken >= JuliaConstants::stepLimit || orbit.running == 0;
}

// Always inlined: out of line, the orbits it is handed would live in memory instead of registers.
template<typename Kernel>
[[gnu::always_inline]] inline bool
refillIfFinished(const Kernel &kernel, typename Kernel::Orbit &orbit, const double *startRe,
                 double startIm, int count, std::uint8_t *counts, int &next)
{
    if (orbit.first < 0)
        return false;
    if (finished(orbit)) {
        kernel.store(orbit, count, counts);
        if (next < count) {
            kernel.load(orbit, startRe, startIm, next, count);
            next += Kernel::lanes;
        } else {
            orbit.first = -1;
        }
    }
    return true;
}

template<typename Kernel>
int countRowWith(const Kernel &kernel, const double *startRe, double startIm, int count,
                 std::uint8_t *counts)
{
    typename Kernel::Orbit orbits[Kernel::inFlight];
    int next = 0;
    // Constant indices only, so that the orbits stay in registers.
    const auto loadAll = [&]<std::size_t... index>(std::index_sequence<index...>)
    {
        // All padding past the end of the row.
        ((kernel.load(orbits[index], startRe, startIm, next, count),
          next < count ? void(next += Kernel::lanes) : void(orbits[index].first = -1)),
         ...);
    };
    // All vectors step twice, side by side, between looks at which are done: the steps of
    // different vectors are independent and overlap, while a look whose outcome cannot be
    // predicted costs more than the step a finished vector may waste. A lane still inside at the
    // step limit may so take one step past it, which the kernel's store takes back.
    const auto stepAll = [&]<std::size_t... index>(std::index_sequence<index...>)
    {
        (kernel.advance(orbits[index]), ...);
        (kernel.advance(orbits[index]), ...);
    };
    // Folded with |, not ||: every vector must be looked at after each round. With ||, those after
    // the first would wait until it ran dry, stepping on past the step limit, and any lane of
    // theirs still inside would count too far.
    const auto refillAll = [&]<std::size_t... index>(std::index_sequence<index...>)
    {
        return (int(refillIfFinished(kernel, orbits[index], startRe, startIm, count, counts, next))
                | ...)
            != 0;
    };
    loadAll(std::make_index_sequence<Kernel::inFlight> {});
    do {
        stepAll(std::make_index_sequence<Kernel::inFlight> {});
    } while (refillAll(std::make_index_sequence<Kernel::inFlight> {}));
    // Nearly every row has none: a look for any is cheaper than the count.
    std::uint8_t any = 0;
    for (int i = 0; i < count; ++i)
        any |= std::uint8_t(counts[i] == EscapeKernel::uncertain);
    if (!any)
        return 0;
    int uncertain = 0;
    for (int i = 0; i < count; ++i)
        uncertain += counts[i] == EscapeKernel::uncertain;
    return uncertain;
}

} // namespace
