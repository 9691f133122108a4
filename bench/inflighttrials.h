#pragma once

#include "escapepath.h"

// One path's kernel built with one to `most` vectors in flight (KERNEL_PATH in kernelpath.h,
// with KERNEL_IN_FLIGHT_TRIALS), and the number the path itself is built with.
struct InFlightTrials
{
    static constexpr int most = 4;
    const char *name;
    int chosen;
    EscapeKernel::Path paths[most]; // paths[i] keeps i + 1 vectors in flight
};
