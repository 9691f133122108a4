// AVX2 on the few CPUs that lack FMA: four lanes, each multiply and add rounded apart.
#include "kernelpath.h"
#include "layer_avx2.h"

constexpr int inFlight = 2; // also on 32-bit x86, where it spills yet still measures faster
KERNEL_PATH(avx2WithoutFmaPath, "AVX2 without FMA", inFlight, Avx2Layer<Fusion::Unfused>)
