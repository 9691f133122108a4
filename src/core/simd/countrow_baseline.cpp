// The portable path: the compiler's baseline vectors (SSE2 on x86-64, NEON on AArch64).
#define KERNEL_NAMESPACE baseline
#define KERNEL_LANES 2
#define KERNEL_IN_FLIGHT 2
#include "countrow.h"

namespace EscapeKernel {
int countRowBaseline(const double *startRe, double startIm, int count, std::uint8_t *counts)
{
    return baseline::countRow(startRe, startIm, count, counts);
}
} // namespace EscapeKernel
