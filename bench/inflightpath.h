#pragma once

// Read before each path's file in bench_inflight (the compiler's -include): KERNEL_PATH then
// defines identifierTrials in place of the path, the same kernel with one to four vectors in
// flight, so that the choice can be measured again on any CPU.
#include "inflighttrials.h"

#include <utility>

#define KERNEL_PATH(identifier, name, inFlight, ...)                                               \
    extern const InFlightTrials identifier##Trials;                                                \
    const InFlightTrials identifier##Trials =                                                      \
        []<std::size_t... index>(std::index_sequence<index...>)                                    \
    {                                                                                              \
        return InFlightTrials { name,                                                              \
                                inFlight,                                                          \
                                { kernelPath<__VA_ARGS__, int(index) + 1>(name)... } };            \
    }                                                                                              \
    (std::make_index_sequence<InFlightTrials::most> {});
