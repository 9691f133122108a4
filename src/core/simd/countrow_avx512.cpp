// AVX-512: eight lanes, fused. Two vectors step side by side: on Zen 5, with the lanes' state in
// mask registers, two hide the latency of a step and more only crowd the two FMA pipes (measured:
// two 0.88 ms, three 0.93, four 0.99, pinned, medians of nine alternating runs).
#include "kernelpath.h"
#include "layer_avx512.h"

constexpr int inFlight = manyVectorRegisters ? 2 : 1;
const EscapeKernel::Path EscapeKernel::avx512Path = kernelPath<Avx512Layer, inFlight>("AVX-512");
