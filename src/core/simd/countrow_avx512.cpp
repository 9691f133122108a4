// AVX-512: eight lanes, fused. Two vectors step side by side: on Zen 5, with the lanes' state in
// mask registers, one takes 1.09-1.30 times as long, three and four 0.98-1.00 (bench_inflight).
#include "kernelpath.h"
#include "layer_avx512.h"

constexpr int inFlight = manyVectorRegisters ? 2 : 1;
KERNEL_PATH(avx512Path, "AVX-512", inFlight, Avx512Layer)
