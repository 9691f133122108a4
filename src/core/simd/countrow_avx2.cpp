// Built with -mavx2; only called on CPUs that report AVX2.
#define KERNEL_NAMESPACE avx2
#define KERNEL_LANES 4
#define KERNEL_IN_FLIGHT 2
#include "countrow.h"

namespace EscapeKernel {
int countRowAvx2(const double *startRe, double startIm, int count, std::uint8_t *counts)
{
    return avx2::countRow(startRe, startIm, count, counts);
}
} // namespace EscapeKernel
