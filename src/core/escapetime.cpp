#include "escapetime.h"

#include "x87precision.h"

namespace EscapeTime {

#if JULIA_HAVE_NATIVE_EXTENDED && JULIA_HAVE_X87

namespace {

// Out of line, so that all of their arithmetic runs under the caller's precision scope.
[[gnu::noinline]] int nativeCount(int dx, int dy)
{
    return escapeCount<NativeExtended>(dx, dy);
}

[[gnu::noinline]] double nativeStartValue(int offset)
{
    return startValue<NativeExtended>(offset);
}

} // namespace

int escapeCount(int dx, int dy)
{
    const X87::ExtendedPrecisionScope extended;
    return nativeCount(dx, dy);
}

double exactStartValue(int offset)
{
    const X87::ExtendedPrecisionScope extended;
    return nativeStartValue(offset);
}

#else

int escapeCount(int dx, int dy)
{
    return escapeCount<Exact>(dx, dy);
}

double exactStartValue(int offset)
{
    return startValue<Exact>(offset);
}

#endif

} // namespace EscapeTime
