// Built with -mavx512f -mavx512dq; only called on CPUs that report both.
#define KERNEL_NAMESPACE avx512
#define KERNEL_LANES 8
#define KERNEL_IN_FLIGHT 4
#include "countrow.h"

namespace EscapeKernel {
void countRowAvx512(const double *startRe, double startIm, int count, std::uint8_t *counts)
{
    avx512::countRow(startRe, startIm, count, counts);
}
} // namespace EscapeKernel
