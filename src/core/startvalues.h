#pragma once

namespace StartValues {

// The exact start coordinate of every offset from -lastEscapingOffset to +lastEscapingOffset,
// indexed by offset + lastEscapingOffset. Computed once, on first use.
const double *table();

} // namespace StartValues
