// AVX-512: eight lanes, fused. Two vectors step side by side, as on every AVX-512 CPU but Zen 5
// (countrow_avx512_zen5.cpp), where with the lanes' state in mask registers one takes 1.13-1.30
// times as long, three 0.96-1.03 and four 0.94-1.09, as bench_inflight finds them on two cores;
// on the visible grid, paired in one process, three take 1.02-1.05 times as long.
#include "kernelpath.h"
#include "layer_avx512.h"

constexpr int inFlight = manyVectorRegisters ? 2 : 1;
KERNEL_PATH(avx512Path, "AVX-512", inFlight, Avx512Layer)
