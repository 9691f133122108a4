// SSE2: two lanes. Every x86-64 CPU has it; on 32-bit x86 it is chosen at run time. On Zen 5,
// one vector in flight takes 1.25 times as long as two, three as long, four 1.04 (bench_inflight).
#include "kernelpath.h"
#include "layer_sse2.h"

constexpr int inFlight = manyVectorRegisters ? 2 : 1;
KERNEL_PATH(sse2Path, "SSE2", inFlight, Sse2Layer)
