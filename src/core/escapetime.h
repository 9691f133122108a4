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

// Steps taken by the grid point (dx, dy) before it leaves |z| < 4, at most the step limit.
// Extended is the type of the intermediates: 64-bit significand, rounded to nearest. Every
// stored value is a double, rounded once from the extended result.
template<typename Extended>
int escapeCount(int dx, int dy)
{
    using namespace JuliaConstants;
    const Extended step = pixelStep<Extended>();
    double re = static_cast<double>(Extended(dx) * step);
    double im = static_cast<double>(Extended(dy) * step);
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

// The scalar count the program draws with where no faster path applies.
inline int escapeCount(int dx, int dy)
{
#if JULIA_HAVE_NATIVE_EXTENDED
    return escapeCount<NativeExtended>(dx, dy);
#else
    return escapeCount<ExtendedFloat>(dx, dy);
#endif
}

} // namespace EscapeTime
