// AVX2 with FMA, as nearly every AVX2 CPU has it: four lanes, fused. Two vectors in flight fill
// the sixteen vector registers; a spill would put a store and a reload in every step. On Zen 5,
// one takes 1.33 times as long, three 1.07 and four 1.21 (bench_inflight). Vectors of eight
// lanes, two registers each, with one in flight, would halve the refills and their mispredicted
// branches, but took 1.16-1.25 times as long: each vector waits for the slowest of its lanes.
// With im² formed once a step, as AVX-512 on Zen 5 has it, three in flight took 1.025 times as
// long on Zen 5, and two 1.05.
#include "kernelpath.h"
#include "layer_avx2.h"

constexpr int inFlight = manyVectorRegisters ? 2 : 1;
KERNEL_PATH(avx2Path, "AVX2", inFlight, Avx2Layer<Fusion::Fused>)
