// AVX2 on the few CPUs that lack FMA: four lanes, each multiply and add rounded apart.
#define KERNEL_FEATURES "avx2"
#include "kernelpath.h"
#include "layer_avx2.h"

const EscapeKernel::Path EscapeKernel::avx2WithoutFmaPath = kernelPath < Avx2Layer<Fusion::Unfused>,
                         manyVectorRegisters ? 2 : 1 > ("AVX2 without FMA");
