#pragma once

#include "cpufeatures.h"

// One path's kernel, built again from its own file (stepprobeprelude.h), as one step that the
// certificate's terms can be held to: the bound after one step from a state given to it.
struct StepProbe
{
    const char *name;
    CpuFeatures needs;
    // The bound E' after one step from z = re + i im, every lane running, with bound E.
    double (*boundAfterStep)(double re, double im, double bound);
};
