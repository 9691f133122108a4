// SSE2: two lanes. Every x86-64 CPU has it; on 32-bit x86 it is chosen at run time.
#include "kernelpath.h"
#include "layer_sse2.h"

constexpr int inFlight = manyVectorRegisters ? 2 : 1;
const EscapeKernel::Path EscapeKernel::sse2Path = kernelPath<Sse2Layer, inFlight>("SSE2");
