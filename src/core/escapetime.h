#pragma once

#include "extendedfloat.h"
#include "juliaconstants.h"

#include <cfloat>

namespace EscapeTime {

template<typename Extended>
Extended pixelStep();

template<>
inline ExtendedFloat pixelStep<ExtendedFloat>()
{
    return ExtendedFloat::fromParts(false, JuliaConstants::pixelStepSignificand,
                                    JuliaConstants::pixelStepExponent);
}

#if LDBL_MANT_DIG == 64
template<>
inline long double pixelStep<long double>()
{
    return 0.005L;
}
#endif

// The start coordinate of a grid offset: offset × step at extended precision, then rounded to a
// double.
template<typename Extended>
double startValue(int offset)
{
    return static_cast<double>(Extended(offset) * pixelStep<Extended>());
}

// Steps taken by the grid point (dx, dy) before it leaves |z| < 4, at most the step limit.
// Extended is the type of the intermediates: 64-bit significand, rounded to nearest. Every
// stored value is a double, rounded once from the extended result.
template<typename Extended>
int escapeCount(int dx, int dy)
{
    using namespace JuliaConstants;
    double re = startValue<Extended>(dx);
    double im = startValue<Extended>(dy);
    int n = 0;
    for (;;) {
        const Extended reSquared = Extended(re) * Extended(re);
        const Extended imSquared = Extended(im) * Extended(im);
        if (!(reSquared + imSquared < Extended(escapeBound)) || n >= stepLimit)
            return n;
        const double newRe = static_cast<double>(reSquared - imSquared + Extended(cRe));
        const double newIm = static_cast<double>(
            Extended(re) * Extended(doublingFactor) * Extended(im) + Extended(cIm));
        re = newRe;
        im = newIm;
        ++n;
    }
}

// The x87 format computed natively is only the same arithmetic where doubles are not
// themselves evaluated in extended registers (FLT_EVAL_METHOD 0, as on x86-64).
#if LDBL_MANT_DIG == 64 && FLT_EVAL_METHOD == 0
#define JULIA_HAVE_NATIVE_EXTENDED 1
using NativeExtended = long double;
#else
#define JULIA_HAVE_NATIVE_EXTENDED 0
#endif

// The exact arithmetic at its fastest on this build.
#if JULIA_HAVE_NATIVE_EXTENDED
using Exact = NativeExtended;
#else
using Exact = ExtendedFloat;
#endif

// The scalar count, one point at a time: the reference the fast paths are held to. Exact
// whatever precision the thread's x87 unit was left at.
int escapeCount(int dx, int dy);
// The start coordinate of a grid offset in the same arithmetic.
double exactStartValue(int offset);

} // namespace EscapeTime
