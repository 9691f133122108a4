// WebAssembly SIMD128: two lanes, one vector in flight. The whole web build is built for it.
// The engines have sixteen vector registers and keep no constant in memory operands: with a
// second vector in flight, V8 spills and reloads a hundred times in the loop, and the press is
// slower in V8 and SpiderMonkey alike.
#include "kernelpath.h"
#include "layer_simd128.h"

constexpr int inFlight = 1;
KERNEL_PATH(simd128Path, "SIMD128", inFlight, Simd128Layer)
