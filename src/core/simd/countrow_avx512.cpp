// AVX-512: eight lanes, fused. With 32 vector registers four vectors step side by side; on
// cores that split 512-bit work in two, the fused operations run beside the additions.
#include "kernelpath.h"
#include "layer_avx512.h"

constexpr int inFlight = manyVectorRegisters ? 4 : 1;
const EscapeKernel::Path EscapeKernel::avx512Path = kernelPath<Avx512Layer, inFlight>("AVX-512");
