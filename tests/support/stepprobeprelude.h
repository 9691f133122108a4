#pragma once

// Read before each path's file in the checks of the certificate's terms (tst_certificateterms,
// crosscheck; the compiler's -include): KERNEL_PATH
// then defines identifierProbe in place of the path, one step of the same kernel. Its body is
// in the macro, so that it is compiled where the path's file has set its instruction set.
#include "stepprobe.h"

#include <cmath>
#include <cstring>

#define KERNEL_PATH(identifier, name, inFlight, ...)                                               \
    extern const StepProbe identifier##Probe;                                                      \
    const StepProbe identifier##Probe { name, CpuFeatures::fromNames(KERNEL_NEEDS),                \
                                        [](double re, double im, double bound) {                   \
                                            using Layer = __VA_ARGS__;                             \
                                            using Stepping = Kernel<Layer, inFlight>;              \
                                            typename Stepping::Orbit orbit;                        \
                                            orbit.re = Layer::broadcast(re);                       \
                                            orbit.im = Layer::broadcast(im);                       \
                                            orbit.bound = Layer::broadcast(bound);                 \
                                            orbit.slack = Layer::broadcast(HUGE_VAL);              \
                                            orbit.steps = Layer::noCounts();                       \
                                            orbit.running = Layer::allRunning();                   \
                                            orbit.first = 0;                                       \
                                            orbit.taken = 1;                                       \
                                            Stepping::advance(orbit);                              \
                                            double lanes[Layer::lanes];                            \
                                            std::memcpy(lanes, &orbit.bound, sizeof lanes);        \
                                            return lanes[0];                                       \
                                        } };
