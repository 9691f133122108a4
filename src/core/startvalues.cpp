/*
 * Fills a static array from EscapeTime::exactStartValue() and lends callers a pointer into it.
 */
#include "startvalues.h"

#include "escapetime.h"

#include <array>

namespace StartValues {

const double *table()
{
    using JuliaConstants::lastEscapingOffset;
    static const auto values = [] {
        // Zero and both ends are included: were lastEscapingOffset 2, offsets -2 to 2 would fill
        // indices 0 to 4.
        std::array<double, 2 * lastEscapingOffset + 1> result {};
        for (int offset = -lastEscapingOffset; offset <= lastEscapingOffset; ++offset)
            result[offset + lastEscapingOffset] = EscapeTime::exactStartValue(offset);
        return result;
    }();
    return values.data();
}

} // namespace StartValues
