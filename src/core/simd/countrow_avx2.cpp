// AVX2 with FMA, as nearly every AVX2 CPU has it: four lanes, fused. Two vectors in flight fill
// the sixteen vector registers; a spill would put a store and a reload in every step.
#include "kernelpath.h"
#include "layer_avx2.h"

constexpr int inFlight = manyVectorRegisters ? 2 : 1;
const EscapeKernel::Path EscapeKernel::avx2Path
    = kernelPath<Avx2Layer<Fusion::Fused>, inFlight>("AVX2");
